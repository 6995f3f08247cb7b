#!/usr/bin/env bash
# Cross-compiles the whole program and its tests for 64-bit Windows with
# MinGW-w64 and the Qt of ../shared/winqt (WINQT_SOURCE names another
# folder) into build-windows/, and runs the core and UI suites and the
# screenshot checks under wine, in a wine prefix of its own (made on the
# first run, which takes a while).
# Built at -O1 without debug information, which nothing reads under wine.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows-qt.sh
build=$PWD/build-windows
unpack_windows_qt "$build"
# Qt's offscreen platform on Windows reads fonts only from its lib/fonts
# folder, and has none there: every letter would be an empty box as wide as
# the font is high, and the dialogs measured that way far too wide. The
# Linux suite's fonts give the same metrics on both.
mkdir -p "$qt/lib/fonts"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans{,-Bold,Mono,Mono-Bold}.ttf "$qt/lib/fonts/"

configure_windows_build "$build" "$qt" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" \
  -DYIRL_GTEST_SOURCE=/usr/src/googletest
cmake --build "$build" --parallel ${YIRL_BUILD_JOBS:-}

# No display, no prompts for the .NET and HTML runtimes the tests never use,
# and no crash debugger: wine's would hold a crashed program's output pipe
# open, and ctest would wait for it instead of reporting the crash.
# The programs find Qt's DLLs and the compiler's runtime through WINEPATH,
# Qt's plugins through QT_PLUGIN_PATH.
export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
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
# A yirl.exe that a test starts and keeps running now and then crashes under
# wine about a second after its window opens, always at one address in
# Qt6Core.dll; the cause is not found yet. A failed share is run again, at
# most twice, and the log keeps every failure seen.
ctest --test-dir "$build" --output-on-failure --repeat until-pass:3 --parallel "${YIRL_WINE_TESTS:-4}" "$@"
