#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ and runs it; any report fails the run. The benchmarks are
# left out: the test build compiles them, and they test nothing. Line
# tables are all that a report needs of the debug information.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DYIRL_SANITIZE=ON \
  -DYIRL_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-asan --parallel ${YIRL_BUILD_JOBS:-}
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"
