#!/bin/sh
# Two programs never hold the same map file as their map without the second being told: the
# second one to open it warns that each would save over the other.
. "$(dirname "$0")/program-on-desktop.sh"

cat >"$home/shared.vectrix" <<'MAP'
{"format": "vectrix-map", "version": 1,
 "maps": [{"plasmid": {"name": "shared", "length": 3000}, "genes": [], "sites": [], "mcs": []}]}
MAP
"$program" "$home/shared.vectrix" >/dev/null 2>&1 &
app=$!
wait_for '^shared.vectrix$' >/dev/null || { echo "FAIL: the map file did not open"; exit 1; }
sleep 0.5
xdotool search --all --onlyvisible --pid "$app" --name '^Vectrix$' >/dev/null 2>&1 &&
    { echo "FAIL: the first program to open the file warned"; exit 1; }

"$program" "$home/shared.vectrix" >/dev/null 2>&1 &
second=$!
warned=
for _ in $(seq 100); do
    warned=$(xdotool search --all --onlyvisible --pid "$second" --name '^Vectrix$' 2>/dev/null | head -n 1)
    [ -n "$warned" ] && break
    sleep 0.1
done
kill -9 "$second"
[ -n "$warned" ] || { echo "FAIL: the second program to open the file did not warn"; exit 1; }
echo "1 passed, 0 failed"
