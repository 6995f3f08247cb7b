#!/usr/bin/env bash
# Runs one fuzz target for a given time: bash scripts/fuzz.sh <target> <seconds> [build folder]
# Targets: the names in tests/fuzz/CMakeLists.txt (Ini, Profile, Roster, ...).
# Builds build-fuzz/ with clang first unless a build folder is given. New
# inputs go to <build>/fuzz-work/<target>/, a failing one to
# <build>/fuzz-artifacts/: copy it into tests/fuzz/corpus/<target>/ so it
# stays a regression case.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: fuzz.sh <target> <seconds> [build folder]}
seconds=${2:?usage: fuzz.sh <target> <seconds> [build folder]}
build=${3:-}
if [ -z "$build" ]; then
  build=build-fuzz
  bash scripts/build-fuzz.sh --target "fuzz_$target"
fi
work="$build/fuzz-work/$target"
artifacts="$build/fuzz-artifacts"
mkdir -p "$work" "$artifacts"
exec "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$artifacts/$target-" "$work" "tests/fuzz/corpus/$target"
