#!/usr/bin/env bash
# Renders a fixed matrix of cases (every factory chain, modes, sample rates,
# block sizes, mono and stereo, Reference, analysis CSVs) and prints one
# "sha256  case" line each. Two renderer builds give the same list exactly
# when a change left every output bit-identical:
#
#   bench/identity-renders.sh OLD/nuvela-render > old.txt
#   bench/identity-renders.sh build/tools/render/nuvela-render > new.txt
#   diff old.txt new.txt
#
# With --keep DIR the rendered files stay in DIR (to measure how far two
# builds differ where they are not identical).
set -euo pipefail
cd "$(dirname "$0")/.."
render=${1:?usage: bench/identity-renders.sh RENDERER [--keep DIR]}
render=$(readlink -f "$render")
if [ "${2:-}" = "--keep" ]; then
    work=${3:?--keep needs a folder}
    mkdir -p "$work"
else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi

voice=data/demo-voice.wav
sox -R "$voice" -c 2 "$work/stereo.wav"
sox -R "$voice" "$work/instrumental.wav" reverse gain -6
for rate in 8000 22050 44100 96000 192000; do
    sox -R "$voice" -b 32 -e floating-point -r $rate "$work/voice-$rate.wav" trim 0 3
done

case_out() { # name args... : renders to name.wav (32-bit float) and hashes it
    local name=$1
    shift
    "$render" "$@" "$work/$name.wav" --bits 32 >/dev/null 2>&1 || echo "FAILED $name" >&2
    (cd "$work" && sha256sum "$name.wav")
}

for chain in $(seq 1 39); do
    case_out "chain$chain" "$work/stereo.wav" --chain "$chain"
done
case_out defaults "$work/stereo.wav" --defaults
case_out mono-chain8 "$voice" --chain 8
for block in 1 33 64 4096; do
    case_out "block$block" "$work/stereo.wav" --chain 12 --block $block
done
for rate in 8000 22050 44100 96000 192000; do
    case_out "rate$rate" "$work/voice-$rate.wav" --chain 20
done
case_out reference "$work/stereo.wav" --chain 8 --reference "$work/instrumental.wav"
case_out no-latency "$work/stereo.wav" --chain 5 --no-latency-compensation

# Every module on with its less usual modes.
all_on=(--chain 1)
for p in highPassOn compressorOn deEsserOn saturationOn delayOn reverbOn exciterOn voiceCharacterOn \
    smartSOn consonantOn phraseLevelOn masterEQOn dynamicEQOn masterColorOn multibandLimiterOn; do
    all_on+=(--set "$p=1")
done
case_out all-on "$work/stereo.wav" "${all_on[@]}"
case_out solo-master "$work/stereo.wav" "${all_on[@]}" --set soloMasterOn=1
case_out power-off "$work/stereo.wav" "${all_on[@]}" --set masterPowerOn=0
case_out output-mono "$work/stereo.wav" "${all_on[@]}" --set outputChannelMode=Mono
case_out limiter-global "$work/stereo.wav" "${all_on[@]}" --set limiterGlobalOn=1 --set limiterLow=-30
for mode in Mono Ping-Pong; do
    case_out "space-$mode" "$work/stereo.wav" "${all_on[@]}" --set delayMode=$mode --set reverbMode=$mode
done
for style in Natural Tape Lo-Fi Slapback Wide; do
    case_out "style-$style" "$work/stereo.wav" "${all_on[@]}" --set delayStyle=$style --set reverbStyle=$style
done
for style in AIR SMOOTH BRIGHT VINTAGE PUNCH; do
    case_out "exciter-$style" "$work/stereo.wav" "${all_on[@]}" --set exciterStyle=$style --set exciterAmount=80
done
case_out ducking "$work/stereo.wav" "${all_on[@]}" --set delayDuckOn=1 --set reverbDuckOn=1 \
    --set smartDelayOn=1 --set smartReverbOn=1 --set delayWetLimiterOn=1 --set reverbWetLimiterOn=1

for chain in 1 8 20; do
    "$render" "$work/stereo.wav" "$work/analysed.wav" --chain $chain --analysis "$work/analysis$chain.csv" \
        >/dev/null 2>&1 || echo "FAILED analysis$chain" >&2
    (cd "$work" && sha256sum "analysis$chain.csv")
done
