#!/usr/bin/env bash
# Configures and builds YIRL into build/: the program, its tests, the
# screenshot tool and the benchmarks. YIRL_BUILD_JOBS, when set, caps the
# parallel compile jobs (every build script honours it).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DYIRL_BUILD_BENCHMARKS=ON "$@" >/dev/null
cmake --build build --parallel ${YIRL_BUILD_JOBS:-}
