#!/usr/bin/env bash
# Sets up, builds and starts YIRL.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh -DYIRL_BUILD_TESTS=OFF
exec build/yirl "$@"
