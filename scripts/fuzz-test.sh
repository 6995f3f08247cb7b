#!/usr/bin/env bash
# Builds the fuzz targets into build-fuzz/, replays every seed corpus and
# fuzzes each target for a few seconds (YIRL_FUZZ_SECONDS, 5 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-fuzz.sh
cmake -S . -B build-fuzz -DYIRL_FUZZ_SECONDS="${YIRL_FUZZ_SECONDS:-5}" >/dev/null
ctest --test-dir build-fuzz --output-on-failure --parallel "$(nproc)"
