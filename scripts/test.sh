#!/usr/bin/env bash
# Builds everything in Release (plug-in formats, renderer, tests, benchmark)
# and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DNUVELA_BUILD_TESTS=ON -DNUVELA_BUILD_BENCH=ON
cmake --build build --parallel "$(nproc)"
ctest --test-dir build --output-on-failure
