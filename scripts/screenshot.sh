#!/usr/bin/env bash
# Renders the README's pictures from the current build, without a display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
cmake --build build --target yirl_screenshot >/dev/null
QT_QPA_PLATFORM=offscreen build/yirl_screenshot docs/main-dialog.png
QT_QPA_PLATFORM=offscreen build/yirl_screenshot docs/game-query.png query
QT_QPA_PLATFORM=offscreen build/yirl_screenshot docs/bot-options.png botoptions
QT_QPA_PLATFORM=offscreen build/yirl_screenshot docs/wizard-found-folders.png wizard-folder
QT_QPA_PLATFORM=offscreen build/yirl_screenshot docs/game-settings-engines.png game
QT_QPA_PLATFORM=offscreen build/yirl_screenshot docs/main-setups.png setups
echo "wrote the README's pictures in docs/"
