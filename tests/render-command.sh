#!/bin/sh
# The render command as a script runs it: no display, GenBank and map files in, figures out; bad
# input is one line on the error output and exit 2, an output that cannot be written exit 1.
program="$1"
example="$2"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect() { # expect CODE ARGS...: the exit code, and one line on stderr when it is not 0
    code=$1; shift
    "$program" render "$@" >"$out/said" 2>"$out/err"
    got=$?
    [ "$got" -eq "$code" ] || fail "render $*: exit $got, not $code ($(cat "$out/err"))"
    if [ "$code" -eq 0 ]; then
        [ ! -s "$out/said" ] && [ ! -s "$out/err" ] || fail "render $*: said something on success: $(cat "$out/said" "$out/err")"
    else
        [ "$(wc -l <"$out/err")" -eq 1 ] || fail "render $*: not one line on error: $(cat "$out/err")"
    fi
}

for format in svg pdf png emf; do
    expect 0 "$example" -o "$out/map.$format"
    [ -s "$out/map.$format" ] || fail "$format: no figure written"
done
grep -q '>AmpR</text>' "$out/map.svg" || fail "the SVG holds no label AmpR as text"
head -c 4 "$out/map.pdf" | grep -q '%PDF' || fail "the PDF is no PDF"
# --scale multiplies the figure's pixels; on a picture too small for its labels (--size, with the
# text of a figure printed 40 mm wide), the figure grows to hold them, its text smaller than asked
# at that width, which the error output says (the figure is drawn all the same).
smaller() { # smaller ARGS...: drawn, with the note that its labels stand smaller than 7 points
    "$program" render "$@" >"$out/said" 2>"$out/err" || fail "render $*: not drawn ($(cat "$out/err"))"
    grep -q "^vectrix render: pUC19: its labels stand at [0-9.]* points, not 7, to fit 40 mm; a wider figure (--width) holds them larger.$" "$out/err" ||
        fail "render $*: no note that its labels are smaller than asked: $(cat "$out/err")"
}
smaller "$example" -o "$out/small1.png" --scale 1 --size 300x200 --width 40mm
smaller "$example" -o "$out/small2.png" --scale 2 --size 300x200 --width 40mm
width() { od -An -tu4 --endian=big -j16 -N4 "$1" | tr -d ' '; }
height() { od -An -tu4 --endian=big -j20 -N4 "$1" | tr -d ' '; }
[ "$(width "$out/small2.png")" -eq $(( $(width "$out/small1.png") * 2 )) ] &&
    [ "$(height "$out/small2.png")" -eq $(( $(height "$out/small1.png") * 2 )) ] || fail "the 2x figure is not twice the 1x one"
[ "$(width "$out/small1.png")" -gt 300 ] && [ "$(height "$out/small1.png")" -gt 200 ] ||
    fail "the figure of a crowded 300x200 map did not grow to hold its labels"
# A figure for print: 170 mm wide unless asked, one column's 85 mm with --width; bad sizes are said.
expect 0 "$example" -o "$out/column.pdf" --width 85mm --font-size 7 --title-size 10
pdfinfo "$out/map.pdf" | grep -Eq "Page size: +48[0-9](\.[0-9]+)? x" || fail "the PDF is not 170 mm (482 pt) wide: $(pdfinfo "$out/map.pdf" | grep 'Page size')"
pdfinfo "$out/column.pdf" | grep -Eq "Page size: +24[01](\.[0-9]+)? x" || fail "--width 85mm is not 241 pt wide: $(pdfinfo "$out/column.pdf" | grep 'Page size')"
grep -q 'width="170mm"' "$out/map.svg" || fail "the SVG carries no width in millimetres"
expect 2 "$example" -o "$out/bad.pdf" --width 85furlongs
expect 2 "$example" -o "$out/bad.pdf" --width 1mm
expect 2 "$example" -o "$out/bad.pdf" --font-size 0
expect 2 "$example" -o "$out/bad.pdf" --title-size big
expect 0 "$example" -o "$out/line.svg" --linear --enzymes EcoRI,AatII
grep -q '>AatII 2621</text>' "$out/line.svg" || fail "--enzymes did not choose AatII (GACGT^C at 2617)"
grep -q '>NdeI' "$out/line.svg" && fail "--enzymes kept NdeI"
cp "$example" "$out/second.gb"
expect 0 "$example" "$out/second.gb" -o "$out/all/" --format png
[ -s "$out/all/pUC19.png" ] && [ -s "$out/all/second.png" ] || fail "two inputs did not give two figures in the folder"
# A record with a part that cannot be drawn is drawn without it; the notes go to the error output.
sed 's|^     CDS             complement(1626..2486)|     CDS             complement(1626..2486|' "$example" >"$out/partly.gb"
"$program" render "$out/partly.gb" -o "$out/partly.svg" 2>"$out/err" || fail "a record with a broken location was not drawn"
grep -q "partly.gb: line .*: a CDS at .* was left out: its location cannot be drawn" "$out/err" ||
    fail "the note on the left-out CDS is not on the error output: $(cat "$out/err")"
"$program" render --help | grep -q -- "--enzymes" || fail "render --help does not document --enzymes"

# A folder renders each of its GenBank and map files into the output folder.
mkdir "$out/plasmids" "$out/empty"
cp "$example" "$out/plasmids/pUC19.gb"
cp "$example" "$out/plasmids/copy.gbk"
echo "notes" >"$out/plasmids/notes.txt"
expect 0 "$out/plasmids" -o "$out/from-folder" --format png
[ "$(ls "$out/from-folder" | tr '\n' ' ')" = "copy.png pUC19.png " ] || fail "a folder did not give one figure per record: $(ls "$out/from-folder")"
expect 2 "$out/empty" -o "$out/x/"
cp "$example" "$out/plasmids/pUC19.gbk"
expect 2 "$out/plasmids" -o "$out/twice/"

# SIGTERM, as a batch system sends it, stops a long run between figures: every figure left is
# whole, no temporary file stays behind, and the exit code says the signal (128 + 15).
mkdir "$out/many"
awk 'BEGIN { print "LOCUS       many 60000 bp DNA circular"; print "FEATURES             Location/Qualifiers";
             srand(7); for (i = 0; i < 3000; i++) { a = int(rand() * 59000) + 1;
             printf "     misc_feature    %d..%d\n                     /label=\"f%d\"\n", a, a + 100, i } print "//" }' \
    >"$out/many/m0.gb"
for i in $(seq 1 40); do cp "$out/many/m0.gb" "$out/many/m$i.gb"; done
"$program" render "$out/many" -o "$out/many-figures" 2>"$out/err" &
render=$!
sleep 2
kill -TERM "$render"
wait "$render"
code=$?
if [ "$code" -ne 0 ]; then
    [ "$code" -eq 143 ] || fail "a stopped render exited $code, not 143: $(cat "$out/err")"
    grep -q "stopped; [0-9]* of 41 figures written" "$out/err" || fail "a stopped render said: $(cat "$out/err")"
fi
for figure in "$out/many-figures"/* "$out/many-figures"/.*; do
    [ -f "$figure" ] || continue
    case "$figure" in *.svg) tail -c 10 "$figure" | grep -q '</svg>' || fail "$figure is half written" ;;
                      *) fail "a file other than a figure was left: $figure" ;; esac
done

# Names are decoded as the system decodes them: accents, spaces and signs in and out.
cp "$example" "$out/pUC19 é-ü (copy).gb"
expect 0 "$out/pUC19 é-ü (copy).gb" -o "$out/figure é ü.svg"
grep -q '>AmpR</text>' "$out/figure é ü.svg" 2>/dev/null || fail "a name with accents and spaces was not read or written as given"
LC_ALL=C.UTF-8 expect 0 "$out/pUC19 é-ü (copy).gb" -o "$out/c-utf8 é.png"
[ -s "$out/c-utf8 é.png" ] || fail "under C.UTF-8 a name with accents was not written as given"

# A name that is not UTF-8 (Linux names are bytes; here a Latin-1 e acute and a byte that is
# never UTF-8) is read by its bytes, alone or in a folder, and a folder's figure takes the same
# bytes; its messages show the bytes written out.
latin=$(printf 'latin-\351\377')
mkdir "$out/bytes"
cp "$example" "$out/bytes/$latin.gb"
expect 0 "$out/bytes/$latin.gb" -o "$out/latin.svg"
grep -q '>AmpR</text>' "$out/latin.svg" 2>/dev/null || fail "a file whose name is not UTF-8 was not read"
expect 0 "$out/bytes" -o "$out/bytes-figures" --format png
[ -s "$out/bytes-figures/$latin.png" ] && [ "$(ls "$out/bytes-figures" | wc -l)" -eq 1 ] ||
    fail "a folder's file whose name is not UTF-8 did not give a figure of its name: $(ls -b "$out/bytes-figures")"
# A figure named by bytes is written under them, alone or into a folder named so.
expect 0 "$out/bytes/$latin.gb" -o "$out/bytes/$latin.svg"
grep -q '>AmpR</text>' "$out/bytes/$latin.svg" 2>/dev/null || fail "a figure whose name is not UTF-8 was not written under it: $(ls -b "$out/bytes")"
expect 0 "$out/bytes/$latin.gb" -o "$out/$latin-figures/in/"
[ -s "$out/$latin-figures/in/$latin.svg" ] || fail "a folder whose name is not UTF-8 did not get the figure: $(ls -bR "$out")"
[ -z "$(ls -A "$out/$latin-figures/in" | grep -v "^$latin.svg\$")" ] || fail "a file was left beside the figure: $(ls -Ab "$out/$latin-figures/in")"
printf '>not genbank\n' >"$out/bytes/$latin.vectrix"
expect 2 "$out/bytes/$latin.vectrix" -o "$out/x.svg"
grep -q 'latin-\\xE9\\xFF\.vectrix' "$out/err" || fail "the name that is not UTF-8 is not shown readably: $(cat "$out/err")"
expect 2 "$out/bytes/$(printf 'none-\351.gb')" -o "$out/x.svg"
grep -q 'none-\\xE9\.gb does not exist' "$out/err" || fail "a missing name that is not UTF-8 is not shown readably: $(cat "$out/err")"

# The reader is chosen by what a file holds; the suffix only breaks ties.
cp "$example" "$out/record.txt"
expect 0 "$out/record.txt" -o "$out/record.svg"
grep -q '>AmpR</text>' "$out/record.svg" || fail "a GenBank record named .txt was not read as GenBank"
# A pipe or a device is refused at once, never waited on.
mkfifo "$out/fifo.gb"
expect 2 "$out/fifo.gb" -o "$out/x.svg"
grep -q "no regular file" "$out/err" || fail "a pipe was not refused as no regular file: $(cat "$out/err")"
expect 2 /dev/zero -o "$out/x.svg"

expect 2 "$out/none.gb" -o "$out/x.svg"
printf '>not genbank\nACGT\n' >"$out/broken.gb"
expect 2 "$out/broken.gb" -o "$out/x.svg"
expect 2 "$example" -o "$out/x.doc"
expect 2 "$example"
expect 2 "$example" -o "$out/x.png" --scale 9
expect 2 "$example" -o "$out/x.svg" --enzymes NoSuchI
expect 2 "$example" "$out/second.gb" -o "$out/x.svg"
expect 1 "$example" -o "$out/no-folder/x.svg"
# A choice of enzymes that gives more sites than a map holds is refused before any figure is written.
awk 'BEGIN { print "LOCUS       cuts 300006 bp DNA linear"; print "ORIGIN";
             for (i = 0; i < 50001; i++) printf "gaattc"; print ""; print "//" }' >"$out/cuts.gb"
expect 2 "$example" "$out/cuts.gb" -o "$out/cut-figures/" --enzymes EcoRI
grep -q "cuts: The enzymes chosen give 50,001 sites; at most 50,000 can be drawn" "$out/err" || fail "too many sites were not refused: $(cat "$out/err")"
[ ! -e "$out/cut-figures" ] || fail "figures were written before the choice of enzymes was refused"
# A figure's name is a file: a folder of that name is not written into.
mkdir "$out/folder.svg"
expect 1 "$example" -o "$out/folder.svg"
[ -z "$(ls "$out/folder.svg")" ] || fail "the figure went into a folder named folder.svg"

[ "$failures" -eq 0 ] || exit 1
echo "1 passed, 0 failed"
