#!/usr/bin/env bash
# Configures and builds the fuzz targets (clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer) into build-fuzz/. Extra arguments go to
# the build, e.g. --target fuzz_Ini.
set -euo pipefail
cd "$(dirname "$0")/.."
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DYIRL_FUZZ=ON -DYIRL_BUILD_UI=OFF -DYIRL_BUILD_TESTS=OFF -DYIRL_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz --parallel ${YIRL_BUILD_JOBS:-} "$@"
