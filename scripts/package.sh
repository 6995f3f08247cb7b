#!/usr/bin/env bash
# Builds YIRL's Debian package and checks it: lintian finds no error or
# warning, the program and its network module carry Debian's hardening
# (hardening-check), and, unpacked into a scratch root with dpkg -x, it holds
# the program in /usr/games, its network module, the desktop entry, the
# manual page, the copyright file, the licence and the Debian changelog of
# this version. Then it starts the program from there under Xvfb through its
# desktop entry's Exec line: passes when the installed program's main dialog
# shows with its window icon.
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
for field in Version Maintainer Depends Recommends Suggests; do
  echo "$field: $(dpkg-deb --field "$deb" "$field")"
done

# Debian's own checks of a package: any error or warning fails. Info tags
# are shown; hardening-no-fortify-functions stays, for the reason given at
# the hardening check below. lintian says that it runs as root, as CI does:
# no finding.
lintian --display-info --fail-on error,warning "$deb" 2> >(grep -v '^running with root privileges' >&2) ||
  { echo "lintian finds errors or warnings in the package" >&2; exit 1; }

dpkg -x "$deb" "$scratch/root"
network_dir=usr/lib/$(dpkg-architecture -q DEB_HOST_MULTIARCH)/yirl
for file in usr/games/yirl usr/share/applications/org.yirl.YIRL.desktop usr/share/metainfo/org.yirl.YIRL.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/org.yirl.YIRL.svg usr/share/icons/hicolor/48x48/apps/org.yirl.YIRL.png \
  usr/share/man/man6/yirl.6.gz usr/share/doc/yirl/copyright usr/share/doc/yirl/changelog.Debian.gz \
  "$network_dir/yirl-network.so"; do
  [ -e "$scratch/root/$file" ] || { echo "the package lacks /$file" >&2; exit 1; }
done
[ -x "$scratch/root/usr/games/yirl" ] || { echo "/usr/games/yirl is not executable" >&2; exit 1; }
# The hardening of cmake/Hardening.cmake: position-independent, stack
# protected, relocations read-only and bound at load time. Two checks
# cannot tell here: fortification shows only as calls checked at run time,
# and YIRL has none (its copies go through the standard containers, which
# bypass glibc's checked calls; its one read() is checked when compiling);
# control-flow protection needs start files built with it, which Debian
# 12's are not.
hardening-check --quiet --nofortify --nocfprotection "$scratch/root/usr/games/yirl" \
  "$scratch/root/$network_dir/yirl-network.so" >&2 ||
  { echo "the packaged program lacks a hardening feature" >&2; exit 1; }
# The Debian changelog's newest entry is the package's version.
changelog_version=$(dpkg-parsechangelog -l "$scratch/root/usr/share/doc/yirl/changelog.Debian.gz" -S Version)
[ "$changelog_version" = "$(dpkg-deb --field "$deb" Version)" ] ||
  { echo "the Debian changelog's newest entry is $changelog_version, not the package's version" >&2; exit 1; }
# The network library, which the program loads from the package's library
# folder when it first goes on the network, lies where the program looks,
# has its entry and finds every library it needs.
network="$scratch/root/$network_dir/yirl-network.so"
strings -e l "$scratch/root/usr/games/yirl" | grep -x "../${network_dir#usr/}/yirl-network.so" >/dev/null ||
  { echo "the program does not look for its network library in /$network_dir" >&2; exit 1; }
nm -D --defined-only "$network" | grep -qw yirlNetworkLibrary ||
  { echo "/$network_dir/yirl-network.so has no entry" >&2; exit 1; }
if ldd "$network" | grep -q 'not found'; then
  echo "/$network_dir/yirl-network.so needs a library that is missing:" >&2
  ldd "$network" >&2
  exit 1
fi
# The manual page reads as one (man finds its name line) and formats without a warning.
lexgrog "$scratch/root/usr/share/man/man6/yirl.6.gz" | grep -q 'yirl - ' ||
  { echo "the manual page has no NAME line man can read" >&2; exit 1; }
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$scratch/root/usr/share/man/man6/yirl.6.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "the manual page warns: $warnings" >&2; exit 1; }
# The licence: the copyright file names it, the metainfo's SPDX line agrees.
grep -qx 'License: GPL-2.0-or-later' "$scratch/root/usr/share/doc/yirl/copyright" ||
  { echo "the copyright file names no GPL-2.0-or-later licence" >&2; exit 1; }
grep -q '<project_license>GPL-2.0-or-later</project_license>' \
  "$scratch/root/usr/share/metainfo/org.yirl.YIRL.metainfo.xml" ||
  { echo "the metainfo names another licence" >&2; exit 1; }
echo "the package passes lintian, carries the hardening and holds the program in /usr/games, the manual page, the copyright file, the licence and the changelog"

# A finished setup, so that the main dialog shows rather than the wizard.
mkdir -p "$scratch/config/yirl" "$scratch/q2/yir/yirl"
printf '[Setup]\nClientName=Ranger\nQ2PATH=%s\n' "$scratch/q2" >"$scratch/config/yirl/yirl.ini"

# Runs under Xvfb: starts the unpacked program as the desktop does, from the
# entry's Exec line with the games folder on the PATH, and waits for its window.
cat >"$scratch/start.sh" <<'START'
set -u
exec_line=$(sed -n 's/^Exec=//p' "$ROOT/usr/share/applications/org.yirl.YIRL.desktop")
PATH="$ROOT/usr/games:$PATH" $exec_line >"$SCRATCH/yirl.log" 2>&1 &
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
# The display number starts at a random place: xvfb-run's own search (from
# :99) races with other Xvfb servers started at the same moment.
env -u QT_QPA_PLATFORM ROOT="$scratch/root" SCRATCH="$scratch" XDG_CONFIG_HOME="$scratch/config" \
  xvfb-run -a -n $((100 + RANDOM % 800)) bash "$scratch/start.sh"
