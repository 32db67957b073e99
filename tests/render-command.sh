#!/bin/sh
# The render command as a script runs it: no display, a GenBank file in, figures out; bad input
# gives a message and a failing exit code, never a crash.
program="$1"
example="$2"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for format in svg pdf png emf; do
    "$program" --render "$example" "$out/map.$format" 2>"$out/err" || fail "$format: exit $? ($(cat "$out/err"))"
    [ -s "$out/map.$format" ] || fail "$format: no figure written"
done
grep -q '>AmpR</text>' "$out/map.svg" || fail "the SVG holds no label AmpR as text"
head -c 4 "$out/map.pdf" | grep -q '%PDF' || fail "the PDF is no PDF"
"$program" --render "$example" "$out/big.png" --scale 2 --size 300x200 || fail "--scale and --size refused"
[ "$(od -An -tu1 -j16 -N8 "$out/big.png" | tr -s ' ')" = " 0 0 2 88 0 0 1 144" ] || fail "a 300x200 map at 2x is not 600x400 pixels"

"$program" --render "$out/none.gb" "$out/x.svg" 2>"$out/err"; [ $? -eq 1 ] || fail "a missing file does not fail with 1"
grep -q "none.gb" "$out/err" || fail "a missing file is not named: $(cat "$out/err")"
"$program" --render "$example" "$out/x.doc" 2>"$out/err"; [ $? -eq 2 ] || fail "a figure of no known format is not refused"
"$program" --render "$example" 2>"$out/err"; [ $? -eq 2 ] || fail "a missing OUT is not refused"
"$program" --render "$example" "$out/x.png" --scale 9 2>"$out/err"; [ $? -eq 2 ] || fail "a scale of 9 is not refused"

[ "$failures" -eq 0 ] || exit 1
echo "1 passed, 0 failed"
