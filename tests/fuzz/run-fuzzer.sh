#!/usr/bin/env bash
# Builds the state-loading fuzzer with clang and libFuzzer and runs it.
# Usage: tests/fuzz/run-fuzzer.sh [SECONDS]   (default 120)
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-120}
bash scripts/install-deps.sh
missing=()
for p in clang libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address" -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address" \
    -DNUVELA_BUILD_TESTS=OFF -DNUVELA_BUILD_BENCH=OFF -DNUVELA_BUILD_FUZZERS=ON
cmake --build build-fuzz --parallel "$(nproc)" --target nuvela_state_fuzzer

corpus=build-fuzz/state-corpus
mkdir -p "$corpus"
printf '<PARAMETERS selectedPresetId="5"><PARAM id="outputGain" value="-3"/><PARAM id="delayStyle" value="4"/></PARAMETERS>' \
    >"$corpus/chain-file.xml"
printf 'VC2!\x40\x00\x00\x00<PARAMETERS><PARAM id="compressorRatio" value="4.5"/></PARAMETERS>\x00' \
    >"$corpus/state-block.bin"
ASAN_OPTIONS=detect_leaks=0 build-fuzz/tests/fuzz/nuvela_state_fuzzer "$corpus" \
    -max_total_time="$seconds" -max_len=65536 -timeout=10 -print_final_stats=1
