#!/usr/bin/env bash
# Renders docs/main-dialog.png, docs/game-query.png and docs/main-setups.png from the current
# build, without a display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
cmake --build build --target yirl_screenshot >/dev/null
QT_QPA_PLATFORM=offscreen build/yirl_screenshot docs/main-dialog.png
QT_QPA_PLATFORM=offscreen build/yirl_screenshot docs/game-query.png query
QT_QPA_PLATFORM=offscreen build/yirl_screenshot docs/main-setups.png setups
echo "wrote docs/main-dialog.png, docs/game-query.png and docs/main-setups.png"
