#!/usr/bin/env bash
# Makes the second voice of the peer comparison: another speaker and phrase
# than the demo voice (espeak-ng's Spanish female variant, higher and faster,
# with more sibilants), 48 kHz mono, peaking at -6 dBFS.
#
# Usage: bench/make-second-voice.sh OUT.wav
set -euo pipefail
out=${1:?usage: bench/make-second-voice.sh OUT.wav}
if ! command -v espeak-ng > /dev/null; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends espeak-ng
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
espeak-ng -v es+f4 -s 175 -p 70 \
    "Esta es la segunda voz. Seis sillas, siete sombras y unas sandalias suaves; después, silencio." \
    -w "$tmp/raw.wav"
sox "$tmp/raw.wav" -r 48000 -b 16 -c 1 "$out" pad 0.1 0.4 gain -n -6
