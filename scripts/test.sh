#!/usr/bin/env bash
# Builds everything in Release (plug-in formats, renderer, tests, benchmark,
# and the Windows VST3 cross-built) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# The 64-bit Windows VST3 and its test programs, cross-built; tested under wine below.
bash scripts/build-windows.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DNUVELA_BUILD_TESTS=ON -DNUVELA_BUILD_BENCH=ON \
    -DNUVELA_WINDOWS_BUILD="$PWD/build-windows/build"
cmake --build build --parallel "$(nproc)"
# The editor tests open real windows; a headless machine gets a virtual display.
if [ -n "${DISPLAY:-}" ]; then
    ctest --test-dir build --output-on-failure
else
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build --output-on-failure
fi
# The test programs again under AddressSanitizer, UndefinedBehaviorSanitizer
# and ThreadSanitizer.
if [ -n "${DISPLAY:-}" ]; then
    bash scripts/sanitize.sh
else
    xvfb-run -a -s "-screen 0 1280x1024x24" bash scripts/sanitize.sh
fi
