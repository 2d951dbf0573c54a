#!/usr/bin/env bash
# The largest sample difference between two folders of renders made with
# bench/identity-renders.sh --keep (same case names): one line per case that
# differs, then the largest over all cases.
#
#   bench/compare-renders.sh OLD_DIR NEW_DIR
set -euo pipefail
old=${1:?usage: bench/compare-renders.sh OLD_DIR NEW_DIR}
new=${2:?usage: bench/compare-renders.sh OLD_DIR NEW_DIR}
largest=0
largestCase=none
for a in "$old"/*.wav; do
    name=$(basename "$a")
    case $name in stereo.wav | instrumental.wav | voice-*.wav | analysed.wav) continue ;; esac
    b="$new/$name"
    [ -f "$b" ] || { echo "$name: missing in $new"; continue; }
    # The difference signal's extremes (sox mixes at the files' full precision).
    d=$(sox -m -v 1 "$a" -v -1 "$b" -n stat 2>&1 |
        awk '/Maximum amplitude/ {mx=$3} /Minimum amplitude/ {mn=$3} END {m = mx < -mn ? -mn : mx; printf "%.3g", m}')
    if [ "$d" != "0" ]; then
        echo "$name: $d"
        if awk -v d="$d" -v l="$largest" 'BEGIN {exit !(d > l)}'; then
            largest=$d
            largestCase=$name
        fi
    fi
done
echo "largest sample difference: $largest ($largestCase)"
