#!/usr/bin/env bash
# Builds YIRL's Debian package, unpacks it into a scratch root with dpkg -x
# and starts the program from there under Xvfb: passes when the installed
# program's main dialog shows with its window icon.
# Usage: bash scripts/package.sh             (sets up and builds first)
#        bash scripts/package.sh BUILD_DIR   (packages an existing build)
# The package lands in BUILD_DIR/package/ (build/package/ by default);
# install it with: sudo apt install ./build/package/yirl_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -eq 0 ]; then
  bash scripts/setup.sh
  bash scripts/build.sh
  build=build
else
  build=$1
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
rm -f "$build"/package/yirl_*.deb
(cd "$build" && cpack -G DEB) >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log" >&2; exit 1; }
deb=$(ls "$build"/package/yirl_*.deb)
echo "package: $deb"
dpkg-deb --field "$deb" Depends | sed 's/^/depends: /'
dpkg -x "$deb" "$scratch/root"
for file in usr/bin/yirl usr/share/applications/org.yirl.YIRL.desktop usr/share/metainfo/org.yirl.YIRL.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/org.yirl.YIRL.svg usr/share/icons/hicolor/48x48/apps/org.yirl.YIRL.png; do
  [ -e "$scratch/root/$file" ] || { echo "the package lacks /$file" >&2; exit 1; }
done

# A finished setup, so that the main dialog shows rather than the wizard.
mkdir -p "$scratch/config/yirl" "$scratch/q2/yir/yirl"
printf '[Setup]\nClientName=Ranger\nQ2PATH=%s\n' "$scratch/q2" >"$scratch/config/yirl/yirl.ini"

# Runs under Xvfb: starts the unpacked program and waits for its window.
cat >"$scratch/start.sh" <<'START'
set -u
"$ROOT/usr/bin/yirl" >"$SCRATCH/yirl.log" 2>&1 &
pid=$!
for _ in $(seq 100); do
  window=$(xwininfo -root -tree 2>/dev/null | grep -F '"YIRL: YIR Bot Launcher v1.0"' | awk '{print $1}' | head -n 1)
  if [ -n "$window" ] && xwininfo -id "$window" | grep -q 'Map State: IsViewable' &&
    xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -q '^_NET_WM_ICON(CARDINAL)'; then
    echo "the installed program shows its main dialog, with its icon"
    kill "$pid"
    exit 0
  fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
echo "the installed program did not show its main dialog; its output:" >&2
cat "$SCRATCH/yirl.log" >&2
kill "$pid" 2>/dev/null
exit 1
START
env -u QT_QPA_PLATFORM ROOT="$scratch/root" SCRATCH="$scratch" XDG_CONFIG_HOME="$scratch/config" \
  xvfb-run -a bash "$scratch/start.sh"
