#!/bin/sh
# The map's Undo key works the moment a map opens: the keyboard focus starts on the map picture,
# not in the first text box of the map (an MCS memo, whose own text undo would take Ctrl+Z).
. "$(dirname "$0")/program-on-desktop.sh"

"$program" --example >/dev/null 2>&1 &
app=$!
map=$(wait_for '^pUC19$') || { echo "FAIL: the example map did not open"; exit 1; }
# Inside the ring, above its title: no label stands there.
create_site "$map" '^pUC19\*$' 400 250
xdotool key ctrl+z
wait_for '^pUC19$' >/dev/null || { echo "FAIL: Ctrl+Z right after opening did not undo the new site"; exit 1; }
xdotool key ctrl+shift+z
wait_for '^pUC19\*$' >/dev/null || { echo "FAIL: Ctrl+Shift+Z did not redo the new site"; exit 1; }
echo "1 passed, 0 failed"
