#!/usr/bin/env bash
# Installs every Debian package that building, testing and running YIRL
# needs. Runs apt-get update only when something is missing; works as root
# and through sudo.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl1-mesa-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libfontconfig-dev  # start-up reads the font configuration ahead (src/ui/app/FontWarmUp.h)
  xvfb xauth time x11-utils
  desktop-file-utils appstream dpkg-dev man-db  # man-db: lexgrog and man check the manual page
  lintian devscripts  # the package's checks (scripts/package.sh); devscripts: hardening-check
  libglib2.0-bin  # gio launch runs a setup shortcut as the desktop does
  qstat  # a second reader of Quake II status replies, for the tests
  # The checks: fuzzing (clang with libFuzzer and the sanitizers), and the
  # Windows build (MinGW-w64, GoogleTest's sources, wine to run the tests,
  # fonts of known metrics for its offscreen platform).
  clang libclang-rt-dev
  g++-mingw-w64-x86-64-posix googletest wine wine64 fonts-dejavu-core
  nsis zip unzip  # the Windows installer and zip (scripts/package-windows.sh)
  # The Windows program in a real window: keys, pictures of the screen, and
  # the fonts of a Windows system (Tahoma, Marlett).
  xdotool imagemagick fonts-wine
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
