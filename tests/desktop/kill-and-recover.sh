#!/bin/sh
# A change survives the program being killed: a person draws on a new map, the process is killed
# (kill -9) a few seconds later, and the next start offers the map back; Return restores it. A
# map read from a GenBank file ($2) comes back under its own name. A second program started while
# the first still asks does not offer the same map.
. "$(dirname "$0")/program-on-desktop.sh"

copies() { find "$home/data" -name '*.vectrix' 2>/dev/null | wc -l; }

# add_site WINDOW CAPTION [X Y]: a site made on the map at the point (off every label), whose
# caption gains its *, and an autosaved copy follows within seconds.
add_site() {
    create_site "$1" "^$2\\*\$" "$3" "$4"
    for _ in $(seq 100); do
        [ "$(copies)" -gt 0 ] && break
        sleep 0.1
    done
    [ "$(copies)" -eq 1 ] || { echo "FAIL: no autosaved copy of $2 a few seconds after the change"; exit 1; }
}

"$program" >/dev/null 2>&1 &
app=$!
main=$(wait_for '^Vectrix $') || { echo "FAIL: the main window did not appear"; exit 1; }
xdotool windowactivate --sync "$main" key ctrl+n
map=$(wait_for '^0Unnamed$') || { echo "FAIL: Ctrl+N made no map window"; exit 1; }
add_site "$map" 0Unnamed
kill -9 "$app"
wait "$app" 2>/dev/null

"$program" >/dev/null 2>&1 &
app=$!
question=$(wait_for '^Vectrix$') || { echo "FAIL: the next start offered nothing back"; exit 1; }
xdotool windowactivate --sync "$question" key Return
wait_for '^0Unnamed\*$' >/dev/null || { echo "FAIL: the restored map did not open, unsaved"; exit 1; }
kill -0 "$app" 2>/dev/null || { echo "FAIL: the program ended"; exit 1; }
kill -9 "$app"
wait "$app" 2>/dev/null
rm -rf "$home/data"

cp "$2" "$home/pUC19.gb"
"$program" "$home/pUC19.gb" >/dev/null 2>&1 &
app=$!
map=$(wait_for '^pUC19$') || { echo "FAIL: pUC19.gb did not open"; exit 1; }
# Inside the ring, above its title: no label stands there.
add_site "$map" pUC19 400 250
kill -9 "$app"
wait "$app" 2>/dev/null
"$program" >/dev/null 2>&1 &
app=$!
question=$(wait_for '^Vectrix$') || { echo "FAIL: the next start offered the GenBank map nothing back"; exit 1; }
xdotool windowactivate --sync "$question" key Return
wait_for '^pUC19\*$' >/dev/null || { echo "FAIL: the restored GenBank map is not captioned pUC19*"; exit 1; }

kill -9 "$app"
wait "$app" 2>/dev/null
"$program" >/dev/null 2>&1 &
app=$!
wait_for '^Vectrix$' >/dev/null || { echo "FAIL: the next start offered nothing back"; exit 1; }
"$program" >/dev/null 2>&1 &
second=$!
for _ in $(seq 100); do
    [ -n "$(xdotool search --all --onlyvisible --pid "$second" --name '^Vectrix $' 2>/dev/null)" ] && break
    sleep 0.1
done
sleep 1.5
asked=$(xdotool search --all --onlyvisible --pid "$second" --name "^Vectrix$" 2>/dev/null)
kill -9 "$second"
[ -z "$asked" ] || { echo "FAIL: a second program offered the map the first is asking about"; exit 1; }
echo "3 passed, 0 failed"
