#!/usr/bin/env bash
# The test programs again under the sanitizers: AddressSanitizer with
# UndefinedBehaviorSanitizer over the in-process and engine tests, and
# ThreadSanitizer over the tests where threads meet (state, editor, monkey).
# Each sanitizer gets a build tree of its own (build-asan, build-tsan); the
# tests that replace the allocator to count allocations are left out there,
# since the sanitizers bring their own. Called by scripts/test.sh, under the
# same display; any failure fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
# Optimised lightly, which builds much faster than Release's -O3 and still
# runs the tests quickly; line tables only, for the reports' stacks.
common=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DNUVELA_SANITIZER_BUILD=ON -DNUVELA_BUILD_BENCH=OFF
    -DNUVELA_BUILD_TESTS=ON)

configure() { # dir, flags
    local dir="$1" flags="$2"
    cmake -S . -B "$dir" "${common[@]}" -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
        -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" >/dev/null
}

echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
configure build-asan "-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake --build build-asan --parallel "$jobs" --target nuvela_tests nuvela_engine_tests
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
build-asan/tests/engine/nuvela_engine_tests --gtest_brief=1
build-asan/tests/nuvela_tests --gtest_brief=1

echo "== ThreadSanitizer"
configure build-tsan "-fsanitize=thread"
cmake --build build-tsan --parallel "$jobs" --target nuvela_tests
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
# Every access checked makes drawing a window very slow: the monkey runs a
# shorter walk here (its full walk runs in the plain and ASan programs).
NUVELA_MONKEY_EVENTS=150 build-tsan/tests/nuvela_tests --gtest_brief=1 \
    --gtest_filter='StateConcurrency*:EditorConcurrency*:EditorMonkey*'
