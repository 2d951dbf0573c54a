#!/usr/bin/env bash
# CPU of our full chain against the closest chain of open-source peers, one
# plug-in per stage, on the same 60 s 48 kHz stereo voice, medians of 9
# alternating runs (and the median of each run's own ratio).
#
# Both sides run in Debian's lv2file. The framework's LV2 client takes its
# parameters as patch messages, which lv2file cannot send, so ours gets
# "every module on" from an LV2 preset holding the full state (made from a
# chain file by nuvela-lv2-preset).
#
# Usage: bench/peer-chain.sh [BUILD_DIR [VOICE.wav]]
#   (defaults: build, data/demo-voice.wav; bench/make-second-voice.sh makes
#   the second voice of the README's figures)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
source_voice=$(readlink -f "${2:-data/demo-voice.wav}")
render="$build/tools/render/nuvela-render"
presetter="$build/bench/nuvela-lv2-preset"
bundle="$build/NuvelaRozer_artefacts/Release/LV2/NUVELA ROZER EVE VANTU.lv2"
uri=https://kalvestra.audio/plugins/nuvela-rozer-eve-vantu
for f in "$render" "$presetter" "$bundle"; do
    [ -e "$f" ] || { echo "missing $f: build first (bash scripts/test.sh)"; exit 1; }
done

missing=()
for p in lv2file calf-plugins x42-plugins sox; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# 60 s of the voice (repeated as needed), stereo, 48 kHz, 32-bit float.
repeats=$(awk -v d="$(soxi -D "$source_voice")" 'BEGIN {printf "%d", 60 / d + 1}')
sox "$source_voice" -r 48000 -c 2 -b 32 -e float "$work/voice.wav" repeat "$repeats" trim 0 60

calf=http://calf.sourceforge.net/plugins
peers=("$calf/Filter -p mode:0 -p freq:80" "$calf/Compressor" "$calf/Deesser" "$calf/Saturator"
    "$calf/VintageDelay" "$calf/Reverb" "$calf/Equalizer12Band" "$calf/Exciter" "$calf/MultibandLimiter"
    "http://gareus.org/oss/lv2/dpl#stereo")

every=(--chain 1)
for id in highPassOn compressorOn deEsserOn saturationOn delayOn delayDuckOn delayWetLimiterOn reverbOn \
    reverbDuckOn reverbWetLimiterOn masterEQOn dynamicEQOn eqBand6On eqBand7On eqBand8On eqBand9On eqBand10On \
    exciterOn voiceCharacterOn smartSOn consonantOn phraseLevelOn masterColorOn multibandLimiterOn; do
    every+=(--set "$id=1")
done

cpu() { # prints user+system seconds of the command
    local TIMEFORMAT='%U %S'
    { time "$@" >/dev/null 2>&1; } 2>&1 | awk '{printf "%.3f\n", $1 + $2}'
}

# Our LV2 bundle and a preset bundle with every module on, side by side.
mkdir -p "$work/lv2"
cp -r "$bundle" "$work/lv2/"
"$render" "$work/voice.wav" "$work/ours-render.wav" "${every[@]}" --save-preset "$work/every" \
    --no-latency-compensation --bits 32 > /dev/null 2>&1
"$presetter" "$work/every.nuvelaPreset" "$work/lv2/every-module-on.lv2" "Every module on" > /dev/null
export LV2_PATH="$work/lv2:/usr/lib/lv2:/usr/local/lib/lv2"

ours_run() { cpu lv2file -i "$work/voice.wav" -o "$work/ours.wav" --ignore-clipping -P "Every module on" "$uri"; }

peers_run() {
    local total=0 in="$work/voice.wav" i=0
    for peer in "${peers[@]}"; do
        local out="$work/peer$i.wav"
        # shellcheck disable=SC2086
        local t
        t=$(cpu lv2file -i "$in" -o "$out" --ignore-clipping $peer)
        total=$(awk -v a="$total" -v b="$t" 'BEGIN {printf "%.3f", a + b}')
        in=$out
        i=$((i + 1))
    done
    echo "$total"
}

# The preset really took: the LV2's output is the renderer's, sample for sample.
ours_run > /dev/null
length=$(soxi -D "$work/ours.wav" 2> /dev/null)
sox "$work/ours-render.wav" "$work/ours-render-cut.wav" trim 0 "$length" 2> /dev/null
difference=$(sox -m -v 1 "$work/ours-render-cut.wav" -v -1 "$work/ours.wav" -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}')
echo "LV2 with the preset against the renderer: largest difference $difference"
awk -v d="$difference" 'BEGIN {exit !(d < 0.0001)}' || { echo "the preset did not apply"; exit 1; }

ours=()
theirs=()
ratios=()
for run in 1 2 3 4 5 6 7 8 9; do
    ours+=("$(ours_run)")
    theirs+=("$(peers_run)")
    ratios+=("$(awk -v a="${ours[-1]}" -v b="${theirs[-1]}" 'BEGIN {printf "%.3f", a / b}')")
    echo "run $run: ours ${ours[-1]} s, peers ${theirs[-1]} s, ratio ${ratios[-1]}"
done
median() { printf '%s\n' "$@" | sort -g | sed -n 5p; }
o=$(median "${ours[@]}")
p=$(median "${theirs[@]}")
echo "median CPU seconds for 60 s of stereo voice: ours $o, peers $p, ours / peers $(awk -v a="$o" -v b="$p" 'BEGIN {printf "%.2f", a / b}')"
echo "median of the nine runs' own ratios: $(median "${ratios[@]}")"
