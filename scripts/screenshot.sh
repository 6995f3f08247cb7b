#!/usr/bin/env bash
# Renders the README's pictures from the current build, without a display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
cmake --build build --target yirl_screenshot >/dev/null
# Each picture in the light theme and, as NAME-dark.png, in the dark one.
while read -r picture dialog; do
  for theme in light dark; do
    suffix=$([ "$theme" = dark ] && echo -dark || true)
    QT_QPA_PLATFORM=offscreen build/yirl_screenshot "docs/$picture$suffix.png" "$dialog" "$theme"
  done
done <<'PICTURES'
main-dialog main
game-query query
bot-options botoptions
quick-game quickgame
wizard-found-folders wizard-folder
game-settings-engines game
main-setups setups
PICTURES
# docs/servers.png shows real servers: bash scripts/realserver-test.sh docs/servers.png
# docs/main-dialog-windows.png shows the Windows program under wine, after
# scripts/windows-test.sh: bash scripts/windows-window-test.sh docs/main-dialog-windows.png
echo "wrote the README's pictures in docs/"
