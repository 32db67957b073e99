#!/bin/sh
# The help opens from the program a person starts: F1 in the main window shows the help page's
# window. Only the real executable shows whether the page's resource was linked in.
. "$(dirname "$0")/program-on-desktop.sh"

"$program" >/dev/null 2>&1 &
app=$!

main=$(wait_for '^Vectrix $') || { echo "FAIL: the main window did not appear"; exit 1; }
xdotool windowactivate --sync "$main" key F1
wait_for '^Vectrix Help$' >/dev/null || { echo "FAIL: F1 showed no help window"; exit 1; }
kill -0 "$app" 2>/dev/null || { echo "FAIL: the program ended"; exit 1; }
echo "1 passed, 0 failed"
