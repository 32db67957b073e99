#!/bin/sh
# The folder last chosen in a file dialog is where the next run's dialogs start: a figure exported
# into a folder in one run, the next run's Export of a map with no folder of its own offers that
# folder, and Return writes the figure there.
. "$(dirname "$0")/program-on-desktop.sh"
# A home of its own: a dialog that starts in the wrong place writes nothing outside the test.
export HOME="$home"
mkdir "$home/figures"

export_with() { # export_with MAP KEYS...: Ctrl+E on the map, then the keys typed into the dialog
    xdotool windowactivate --sync "$1" key ctrl+e
    dialog=$(wait_for '^Export$') || { echo "FAIL: Ctrl+E showed no Export dialog"; exit 1; }
    sleep 0.5
    shift
    xdotool windowactivate --sync "$dialog" "$@"
}

"$program" --example >/dev/null 2>&1 &
app=$!
map=$(wait_for '^pUC19$') || { echo "FAIL: the example map did not open"; exit 1; }
export_with "$map" key ctrl+a type "$home/figures/first.svg"
xdotool key Return
for _ in $(seq 100); do [ -s "$home/figures/first.svg" ] && break; sleep 0.1; done
[ -s "$home/figures/first.svg" ] || { echo "FAIL: the figure was not exported"; exit 1; }
xdotool windowactivate --sync "$map" key ctrl+w
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; [ -z "$(xdotool search --onlyvisible --name '^pUC19$' 2>/dev/null)" ] && break; sleep 0.1; done
main=$(wait_for '^Vectrix $') && xdotool windowactivate --sync "$main" key ctrl+q
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && { echo "FAIL: the program did not quit"; exit 1; }

"$program" --example >/dev/null 2>&1 &
app=$!
map=$(wait_for '^pUC19$') || { echo "FAIL: the example map did not open in the next run"; exit 1; }
export_with "$map" key Return
for _ in $(seq 100); do [ -s "$home/figures/pUC19.svg" ] && break; sleep 0.1; done
[ -s "$home/figures/pUC19.svg" ] || { echo "FAIL: the next run's Export did not start in the folder last chosen: $(ls "$home" "$home/figures")"; exit 1; }
echo "1 passed, 0 failed"
