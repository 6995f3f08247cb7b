#!/usr/bin/env bash
# Renders every dialog in the light and the dark theme at 1x, 1.5x and 2x
# to build/dialogs/DIALOG-THEME-SCALEx.png, without a display: a look at
# every text at every scale. Builds first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
out=build/dialogs
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen
for name in $(build/yirl_screenshot --list); do
  for theme in light dark; do
    for scale in 1 1.5 2; do
      QT_SCALE_FACTOR=$scale build/yirl_screenshot "$out/$name-$theme-${scale}x.png" "$name" "$theme" 2>/dev/null
    done
  done
done
echo "wrote $(ls "$out"/*.png | wc -l) pictures to $out/"
