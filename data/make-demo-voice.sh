#!/usr/bin/env bash
# Regenerates data/demo-voice.wav: a short Spanish phrase spoken by espeak-ng,
# at 48 kHz, mono, 16-bit, peaking at -3 dBFS. Needs espeak-ng and sox.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
espeak-ng -v es -s 150 -p 45 \
    "Hola, soy la voz de prueba. Uno, dos, tres: sí, así suena esta frase." \
    -w "$tmp/raw.wav"
sox "$tmp/raw.wav" -r 48000 -b 16 -c 1 "$here/demo-voice.wav" pad 0.25 0.25 gain -n -3
