#!/usr/bin/env bash
# Batch rendering: eight 30 s stereo takes through the full chain, on one core
# (-j 1) and on every core (-j N), alternating, median wall time of 5 runs
# each; prints both and their ratio.
#
# Usage: bench/batch-render.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
render="$build/tools/render/nuvela-render"
[ -x "$render" ] || { echo "missing $render: build first (bash scripts/test.sh)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cores=$(nproc)

# A 30 s stereo take from the demo voice, copied eight times.
sox data/demo-voice.wav -c 2 "$work/take.wav" repeat 4 trim 0 30
mkdir "$work/in"
for i in 1 2 3 4 5 6 7 8; do cp "$work/take.wav" "$work/in/take$i.wav"; done

run() { # jobs -> seconds
    local start end
    rm -rf "$work/out"
    start=$(date +%s.%N)
    "$render" "$work/in/"*.wav --out-dir "$work/out" -j "$1" --chain 8 >/dev/null 2>&1
    end=$(date +%s.%N)
    echo "$end - $start" | bc
}
median() { printf '%s\n' "$@" | sort -g | sed -n 3p; }

one=() all=()
for round in 1 2 3 4 5; do
    one+=("$(run 1)")
    all+=("$(run "$cores")")
done
m1=$(median "${one[@]}")
mn=$(median "${all[@]}")
echo "8 files of 30 s: -j 1 ${m1} s, -j $cores ${mn} s (medians of 5)"
echo "speed-up on $cores cores: $(echo "scale=2; $m1 / $mn" | bc)"
