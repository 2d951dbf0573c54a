#!/usr/bin/env bash
# Builds the plug-in and the renderer in Release and renders the demo voice.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DNUVELA_BUILD_TESTS=OFF -DNUVELA_BUILD_BENCH=OFF
cmake --build build --parallel "$(nproc)" --target NuvelaRozer_All nuvela-render
mkdir -p out
build/tools/render/nuvela-render data/demo-voice.wav out/demo-voice-processed.wav "$@"
