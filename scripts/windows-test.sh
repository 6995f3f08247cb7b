#!/usr/bin/env bash
# Cross-compiles the core and its tests for 64-bit Windows with MinGW-w64
# into build-windows/ and runs them under wine, in a wine prefix of their
# own (made on the first run, which takes a while). Built at -O1 without
# debug information, which nothing reads under wine: a third less to compile.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW-w64.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" -DYIRL_BUILD_UI=OFF -DYIRL_BUILD_BENCHMARKS=OFF \
  -DYIRL_GTEST_SOURCE=/usr/src/googletest >/dev/null
cmake --build build-windows --parallel ${YIRL_BUILD_JOBS:-}

# No display, no prompts for the .NET and HTML runtimes the tests never use.
export WINEPREFIX="$PWD/build-windows/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
trap 'wineserver -k 2>/dev/null || true' EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  start=$(date +%s)
  wineboot --init >/dev/null 2>&1
  wineserver -w
  echo "wine prefix made in $(($(date +%s) - start)) s"
fi
ctest --test-dir build-windows --output-on-failure
