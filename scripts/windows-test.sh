#!/usr/bin/env bash
# Cross-compiles the whole program and its tests for 64-bit Windows with
# MinGW-w64 and the Qt of ../shared/winqt (WINQT_SOURCE names another
# folder) into build-windows/, and runs the core suite, the screenshot
# checks and (with YIRL_WINE_UI_SUITE=1) the UI suite under wine,
# in a wine prefix of its own (made on the first run, which takes a while).
# Built at -O1 without debug information, which nothing reads under wine.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
winqt=$(cd "${WINQT_SOURCE:-../shared/winqt}" && pwd)
build=$root/build-windows
qt=$build/qt6-mingw
stamp=$build/qt6-mingw.sha256
archive=$winqt/qt6-mingw-6.4.2.tar.xz
mkdir -p "$build"
if [ ! -f "$stamp" ] || ! cmp -s "$stamp" <(sha256sum <"$archive"); then
  rm -rf "$qt"
  tar xJf "$archive" -C "$build"
  sha256sum <"$archive" >"$stamp"
fi
# Qt's offscreen platform on Windows reads fonts only from its lib/fonts
# folder, and has none there: every letter would be an empty box as wide as
# the font is high, and the dialogs measured that way far too wide. The
# Linux suite's fonts give the same metrics on both.
mkdir -p "$qt/lib/fonts"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans{,-Bold,Mono,Mono-Bold}.ttf "$qt/lib/fonts/"

# The icon renderer runs on this machine: a Linux build's, where there is one.
host_render_icon=()
[ -x build/yirl_render_icon ] && host_render_icon=(-DYIRL_HOST_RENDER_ICON="$root/build/yirl_render_icon")
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW-w64.cmake \
  -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" -DYIRL_BUILD_BENCHMARKS=OFF \
  -DYIRL_GTEST_SOURCE=/usr/src/googletest "${host_render_icon[@]}" >/dev/null
cmake --build "$build" --parallel ${YIRL_BUILD_JOBS:-}

# No display, no prompts for the .NET and HTML runtimes the tests never use.
# The programs find Qt's DLLs and the compiler's runtime through WINEPATH,
# Qt's plugins through QT_PLUGIN_PATH.
export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPATH="Z:${qt//\//\\}\\bin;Z:\\usr\\lib\\gcc\\x86_64-w64-mingw32\\12-posix;Z:\\usr\\x86_64-w64-mingw32\\lib"
export QT_PLUGIN_PATH="Z:${qt//\//\\}\\plugins"
unset DISPLAY
trap 'wineserver -k 2>/dev/null || true' EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  start=$(date +%s)
  wineboot --init >/dev/null 2>&1
  wineserver -w
  echo "wine prefix made in $(($(date +%s) - start)) s"
fi
# The UI suite still holds Linux expectations under wine: it runs when
# YIRL_WINE_UI_SUITE=1, the rest always.
only=(-R '^(yirl_core_tests|Screenshot\.)')
[ "${YIRL_WINE_UI_SUITE:-0}" = 1 ] && only=()
ctest --test-dir "$build" --output-on-failure --parallel "${YIRL_WINE_TESTS:-4}" "${only[@]}" "$@"
