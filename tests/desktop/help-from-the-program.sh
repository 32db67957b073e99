#!/bin/sh
# The help opens from the program a person starts: F1 in the main window shows the help page's
# window. Only the real executable shows whether the page's resource was linked in.
program="$1"
"$program" >/dev/null 2>&1 &
app=$!
trap 'kill "$app" 2>/dev/null' EXIT

. "$(dirname "$0")/wait-for-window.sh"

main=$(wait_for '^Vectrix $') || { echo "FAIL: the main window did not appear"; exit 1; }
xdotool windowactivate --sync "$main" key F1
wait_for '^Vectrix Help$' >/dev/null || { echo "FAIL: F1 showed no help window"; exit 1; }
kill -0 "$app" 2>/dev/null || { echo "FAIL: the program ended"; exit 1; }
echo "1 passed, 0 failed"
