#!/usr/bin/env bash
# The render command's speed as a script sees it, start to exit, beside EMBOSS cirdna drawing the
# same features: plasmids of 50 and 5,000 features from GenBank to an 800 x 600 PNG and SVG.
#
#   bash bench/render-speed.sh [PROGRAM]      (default: build-release/vectrix)
#
# Needs hyperfine (Debian hyperfine); cirdna (Debian emboss) is timed where it is installed.
# Prints the median of 5 runs after 2 warm-up runs for each command.
set -euo pipefail
program=$(realpath "${1:-build-release/vectrix}")
command -v hyperfine >/dev/null || { echo "hyperfine is missing: apt-get install hyperfine" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Plasmids of random sequence with features spread over both strands, as GenBank and as the
# input cirdna reads (a block for each feature, labelled with its name).
python3 - "$work" <<'PY'
import random, sys
work = sys.argv[1]
random.seed(1953)
for count, length in ((50, 5000), (5000, 50000)):
    sequence = "".join(random.choice("acgt") for _ in range(length))
    features = []
    for n in range(count):
        start = random.randint(1, length - 400)
        end = min(length, start + random.randint(20, 1200))
        kind = random.choice(("CDS", "promoter", "misc_feature", "rep_origin"))
        features.append((kind, start, end, random.random() < 0.5, f"f{n}"))
    with open(f"{work}/features{count}.gb", "w") as gb:
        gb.write(f"LOCUS       features{count} {length} bp    DNA     circular SYN 13-DEC-2026\n")
        gb.write("FEATURES             Location/Qualifiers\n")
        for kind, start, end, reverse, name in features:
            location = f"complement({start}..{end})" if reverse else f"{start}..{end}"
            gb.write(f"     {kind:<16}{location}\n                     /label={name}\n")
        gb.write("ORIGIN\n")
        for at in range(0, length, 60):
            row = " ".join(sequence[i:i + 10] for i in range(at, min(at + 60, length), 10))
            gb.write(f"{at + 1:>9} {row}\n")
        gb.write("//\n")
    with open(f"{work}/features{count}.cirp", "w") as cirp:
        cirp.write(f"Start 1\nEnd {length}\n\ngroup\n")
        for kind, start, end, reverse, name in features:
            cirp.write(f"label\nBlock {start} {end} 3 H\n{name}\nendlabel\n")
        cirp.write("endgroup\n")
PY

unset DISPLAY WAYLAND_DISPLAY
commands=()
names=()
for count in 50 5000; do
    for format in png svg; do
        names+=("vectrix render, $count features, $format")
        commands+=("$program render $work/features$count.gb -o $work/out.$format --size 800x600 --scale 1")
    done
    if command -v cirdna >/dev/null; then
        names+=("cirdna, $count features, png")
        commands+=("cirdna -infile $work/features$count.cirp -graphout png -goutfile $work/cirdna -auto")
    fi
done
for i in "${!commands[@]}"; do
    hyperfine --shell=none --warmup 2 --runs 5 --export-json "$work/time.json" "${commands[$i]}" >/dev/null
    median=$(python3 -c 'import json,sys; print("%.1f" % (1000 * json.load(open(sys.argv[1]))["results"][0]["median"]))' "$work/time.json")
    printf '%-40s %8s ms\n' "${names[$i]}" "$median"
done
