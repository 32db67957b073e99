# Sourced by the scripts that drive the real program ($1). The program gets a data and settings
# folder of its own, removed at exit together with the program ($app, once started).
program="$1"
home=$(mktemp -d)
export XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config"
app=
trap 'kill -9 "$app" 2>/dev/null; rm -rf "$home"' EXIT

# wait_for PATTERN prints the first visible window whose name matches, waiting up to ten seconds;
# it fails at once when the program has ended.
wait_for() {
    for _ in $(seq 100); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        [ -n "$found" ] && { echo "$found"; return 0; }
        kill -0 "$app" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# create_site WINDOW PATTERN [X Y]: the map's popup menu's third command, "Create Rst", puts a
# site at the cursor (a press at the point, 240 200 when none is given); fails unless the caption
# comes to match PATTERN (the map's name with its "*").
create_site() {
    xdotool windowactivate --sync "$1"
    xdotool mousemove --window "$1" "${3:-240}" "${4:-200}" click 3
    sleep 0.5
    xdotool key Down Down Down Return
    wait_for "$2" >/dev/null || { echo "FAIL: Create Rst did not change the map to $2"; exit 1; }
}
