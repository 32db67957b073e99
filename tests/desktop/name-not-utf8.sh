#!/bin/sh
# A map file whose name is not UTF-8 (Linux names are bytes; this one has a Latin-1 e acute)
# opens from the command line, captioned with the byte written out. Save cannot write it back
# under that name, so it says why and asks for a name: neither the file read nor the file of the
# name decoded as text (U+FFFD in place of the byte) is written over.
. "$(dirname "$0")/program-on-desktop.sh"

mkdir "$home/maps"
read_from="$home/maps/$(printf 'non-utf8-\351.vectrix')"
lossy="$home/maps/$(printf 'non-utf8-\357\277\275.vectrix')"
cat >"$read_from" <<'MAP'
{"format": "vectrix-map", "version": 1,
 "maps": [{"plasmid": {"name": "latin", "length": 3000}, "genes": [], "sites": [], "mcs": []}]}
MAP
echo '{"format": "vectrix-map", "version": 1, "maps": []}' >"$lossy"
cp "$read_from" "$home/read-from.kept"
cp "$lossy" "$home/lossy.kept"

cd "$home/maps"
"$program" "$(printf 'non-utf8-\351.vectrix')" >/dev/null 2>&1 &
app=$!
map=$(wait_for '^non-utf8-\\xE9\.vectrix$') || { echo "FAIL: the file whose name is not UTF-8 did not open under its name shown"; exit 1; }
create_site "$map" '^non-utf8-\\xE9\.vectrix\*$'
xdotool key ctrl+s
said=$(wait_for '^Vectrix$') || { echo "FAIL: Save gave no reason why it asks for a name"; exit 1; }
xdotool windowactivate --sync "$said" key Return
dialog=$(wait_for '^Save As$') || { echo "FAIL: Save did not ask for a name"; exit 1; }
sleep 0.5
xdotool windowactivate --sync "$dialog" type "saved"
xdotool key Return
wait_for '^saved\.vectrix$' >/dev/null || { echo "FAIL: the map was not saved as saved.vectrix"; exit 1; }
python3 -c 'import json, sys; m = json.load(open(sys.argv[1]))["maps"][0]; sys.exit(m["plasmid"]["name"] != "latin" or len(m["sites"]) != 1)' \
    "$home/maps/saved.vectrix" ||
    { echo "FAIL: saved.vectrix, in the folder of the file read, does not hold the map"; exit 1; }
cmp -s "$read_from" "$home/read-from.kept" || { echo "FAIL: the file read was written over"; exit 1; }
cmp -s "$lossy" "$home/lossy.kept" || { echo "FAIL: the file of the name decoded as text was written over"; exit 1; }
[ "$(ls "$home/maps" | wc -l)" -eq 3 ] || { echo "FAIL: other files were written: $(ls -b "$home/maps")"; exit 1; }
echo "1 passed, 0 failed"
