#!/bin/sh
# A plasmid opened from the command line on a large screen goes below the main window and left of
# the inspector: its frame stands clear of theirs, where a window placed before the manager had
# framed it stood by its inside and its caption covered the main window's lower edge.
. "$(dirname "$0")/program-on-desktop.sh"

"$program" "$2" >/dev/null 2>&1 &
app=$!
map=$(wait_for '^pYPKpw$') || { echo "FAIL: the plasmid did not open"; exit 1; }
main=$(wait_for '^Vectrix') || { echo "FAIL: no main window"; exit 1; }
inspector=$(wait_for '^MainInspector$') || { echo "FAIL: no inspector"; exit 1; }
# The manager's frames and the program's last moves settle.
sleep 1

# frame WINDOW prints the left, top, right and bottom (past the last pixel) of its frame.
frame() {
    info=$(xwininfo -id "$1")
    x=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
    y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
    w=$(echo "$info" | sed -n 's/.*Width: *//p')
    h=$(echo "$info" | sed -n 's/.*Height: *//p')
    # left, right, top, bottom
    set -- $(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,/ /g')
    echo $((x - $1)) $((y - $3)) $((x + w + $2)) $((y + h + $4))
}

# meets A B: whether two frames share a pixel.
meets() {
    set -- $1 $2
    [ "$1" -lt "$7" ] && [ "$5" -lt "$3" ] && [ "$2" -lt "$8" ] && [ "$6" -lt "$4" ]
}

failed=0
for other in main inspector; do
    eval "window=\$$other"
    if meets "$(frame "$map")" "$(frame "$window")"; then
        echo "FAIL: the map's frame ($(frame "$map")) meets the $other's ($(frame "$window"))"
        failed=$((failed + 1))
    fi
done
echo "$((2 - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
