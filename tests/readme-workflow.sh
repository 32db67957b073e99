#!/bin/sh
# The README's Snakemake line, run as written in a checkout where the run command has built the
# program into build/ and nothing is on the PATH: it draws the shipped example into figures/.
program="$1"
source="$2"
command -v snakemake >/dev/null 2>&1 || { echo "SKIPPED: snakemake is missing"; exit 77; }
line=$(grep -E '^    snakemake ' "$source/README.md" | head -n 1 | sed 's/^ *//')
[ -n "$line" ] || { echo "FAIL: the README holds no snakemake line"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
mkdir -p "$work/build" "$work/resources"
cp -r "$source/workflow" "$work/workflow"
cp -r "$source/resources/examples" "$work/resources/examples"
ln -s "$(realpath "$program")" "$work/build/vectrix"
command -v vectrix >/dev/null 2>&1 && { echo "SKIPPED: a vectrix on the PATH would hide the one built"; exit 77; }
(cd "$work" && HOME="$work" sh -c "$line") >"$work/log" 2>&1 || { echo "FAIL: $line: $(tail -n 20 "$work/log")"; exit 1; }
grep -q '>AmpR</text>' "$work/figures/pUC19.svg" 2>/dev/null || { echo "FAIL: figures/pUC19.svg holds no map"; exit 1; }
[ -s "$work/figures/pUC19.png" ] || { echo "FAIL: no figures/pUC19.png"; exit 1; }
echo "1 passed, 0 failed"
