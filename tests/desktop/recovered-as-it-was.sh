#!/bin/sh
# A map read from GenBank whose label a person moved comes back after the program is killed
# (kill -9) as it was, read as a screen reader reads it: the next start's question names the map,
# the file it came from and its last change, and every label of the restored map stands where it
# stood.
. "$(dirname "$0")/on-the-accessibility-bus.sh"
. "$(dirname "$0")/program-on-desktop.sh"
read_bus() { /usr/bin/python3 "$(dirname "$0")/read_on_the_bus.py" "$@"; }
trap 'kill -9 "$app" 2>/dev/null; kill "$bus" 2>/dev/null; rm -rf "$home"' EXIT
export HOME="$home"

cp "$2" "$home/pUC19.gb"
"$program" "$home/pUC19.gb" >/dev/null 2>&1 &
app=$!
map=$(wait_for '^pUC19$') || { echo "FAIL: pUC19.gb did not open"; exit 1; }
read_bus labels "PciI 806" AmpR >"$home/opened" || { echo "FAIL: the map's labels are not on the bus"; exit 1; }
# PciI's label dragged 40 pixels right and 25 down: placed by hand.
set -- $(grep '^PciI 806' "$home/opened" | cut -f4,5 | tr '\t' ' ')
xdotool windowactivate --sync "$map"
xdotool mousemove "$1" "$2" mousedown 1
xdotool mousemove $(($1 + 20)) $(($2 + 12))
xdotool mousemove $(($1 + 40)) $(($2 + 25)) mouseup 1
wait_for '^pUC19\*$' >/dev/null || { echo "FAIL: the dragged label did not change the map"; exit 1; }
read_bus labels "PciI 806" AmpR | cut -f1-3 >"$home/before"
[ "$(grep '^PciI 806' "$home/before")" != "$(grep '^PciI 806' "$home/opened" | cut -f1-3)" ] ||
    { echo "FAIL: the drag did not move PciI's label"; exit 1; }
for _ in $(seq 100); do
    [ -n "$(find "$home/data" -name '*.vectrix' 2>/dev/null)" ] && break
    sleep 0.1
done
sleep 0.5
kill -9 "$app"
wait "$app" 2>/dev/null

"$program" >/dev/null 2>&1 &
app=$!
question=$(wait_for '^Vectrix$') || { echo "FAIL: the next start offered nothing back"; exit 1; }
asked=$(read_bus text "did not close normally") || { echo "FAIL: the question is not on the bus"; exit 1; }
echo "$asked" | grep -q "pUC19, read from $home/pUC19.gb, last changed " ||
    { echo "FAIL: the question does not name the map, its file and its last change: $asked"; exit 1; }
xdotool windowactivate --sync "$question" key Return
wait_for '^pUC19\*$' >/dev/null || { echo "FAIL: the restored map is not captioned pUC19*"; exit 1; }
read_bus labels "PciI 806" AmpR | cut -f1-3 >"$home/after"
if ! cmp -s "$home/before" "$home/after"; then
    echo "FAIL: labels of the restored map stand elsewhere:"
    diff "$home/before" "$home/after"
    exit 1
fi
echo "1 passed, 0 failed"
