#!/bin/sh
# The shipped Snakefile renders a folder of GenBank files with the real program, two jobs at a
# time: an SVG and a PNG for every plasmid, names with spaces and shell characters handed over
# as they are, and a broken file failing its own job only. Skipped where snakemake is missing.
program="$1"
snakefile="$2"
example="$3"
command -v snakemake >/dev/null 2>&1 || { echo "SKIPPED: snakemake is missing"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir "$work/plasmids"
cp "$example" "$work/plasmids/pUC19.gb"
cp "$example" "$work/plasmids/second copy.gbk"
# A name a shell would read as two commands; the marker file must never appear.
cp "$example" "$work/plasmids/x; touch \$HOME-marker;.gb"
echo "not a notes file" > "$work/plasmids/notes.txt"
run() {
    HOME="$work" snakemake --snakefile "$snakefile" --directory "$work" --cores 2 --quiet "$@" \
        --config input="$work/plasmids" output="$work/figures" vectrix="$program" size=600x600 scale=2 \
        >"$work/log" 2>&1
}

run || fail "snakemake failed on good files: $(tail -n 20 "$work/log")"
for name in "pUC19" "second copy" "x; touch \$HOME-marker;"; do
    grep -q '>AmpR</text>' "$work/figures/$name.svg" 2>/dev/null || fail "$name.svg holds no map"
    [ "$(head -c 8 "$work/figures/$name.png" 2>/dev/null | od -An -tx1 | tr -d ' ')" = "89504e470d0a1a0a" ] \
        || fail "$name.png is no PNG"
done
[ ! -e "$work-marker" ] && [ ! -e "$work/-marker" ] || fail "a file's name ran as a command"
[ "$(ls "$work/figures" | wc -l)" -eq 6 ] || fail "figures for other files: $(ls "$work/figures")"

# A broken file fails its job; the others are drawn all the same with --keep-going.
printf 'This is no GenBank record: it has no LOCUS line.\n' >"$work/plasmids/broken.gb"
rm -rf "$work/figures"
run --keep-going && fail "snakemake reported success with a broken GenBank file"
[ -s "$work/figures/pUC19.svg" ] && [ -s "$work/figures/second copy.png" ] || fail "the good files were not drawn beside the broken one"
[ ! -e "$work/figures/broken.svg" ] || fail "a figure was left for the broken file"

[ "$failures" -eq 0 ] || exit 1
echo "1 passed, 0 failed"
