#!/usr/bin/env bash
# Makes YIRL's Windows release in build-windows-package/:
#   yirl-<version>-windows-x64.zip        the portable folder, to unpack anywhere
#   yirl-<version>-windows-x64-setup.exe  the per-user installer (NSIS)
# Both hold the same folder: yirl.exe and yirl-network.dll (a release build
# of its own, cross-compiled with MinGW-w64 against ../shared/winqt's Qt),
# the Qt and compiler runtime DLLs these need and no others, Qt's plugins
# for the windows platform, its style and TLS through Schannel, YIRL's
# licence, and in licenses/ the licences of Qt and of the compiler's runtime
# with where Qt's source is.
# scripts/windows-package-test.sh installs and removes both under wine.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows-qt.sh
out=$PWD/build-windows-package
unpack_windows_qt "$out"
build=$out/build
configure_windows_build "$build" "$qt" -DCMAKE_BUILD_TYPE=Release -DYIRL_BUILD_TESTS=OFF
cmake --build "$build" --parallel ${YIRL_BUILD_JOBS:-} --target yirl yirl_network

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=yirl-$version-windows-x64
stage=$out/stage/$name
rm -rf "$out/stage"
mkdir -p "$stage"
cp "$build/yirl.exe" "$build/yirl-network.dll" "$stage/"
# Images are PNGs, which Qt Gui reads itself: no image plugin is needed.
for plugin in platforms/qwindows.dll styles/qwindowsvistastyle.dll tls/qschannelbackend.dll; do
  mkdir -p "$stage/$(dirname "$plugin")"
  cp "$qt/plugins/$plugin" "$stage/$plugin"
done

# Every DLL the program, its network library and the plugins import, and
# those import, found in Qt or the compiler's runtime; the rest are Windows's.
runtime_folders=("$qt/bin" /usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)
add_imports_of() {
  local dll folder
  for dll in $(x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\tDLL Name: //p'); do
    [ -e "$stage/$dll" ] && continue
    for folder in "${runtime_folders[@]}"; do
      if [ -e "$folder/$dll" ]; then
        cp "$folder/$dll" "$stage/"
        add_imports_of "$stage/$dll"
        break
      fi
    done
  done
}
while read -r binary; do add_imports_of "$binary"; done < <(find "$stage" -name '*.exe' -o -name '*.dll')
find "$stage" -name '*.exe' -o -name '*.dll' | xargs x86_64-w64-mingw32-strip --strip-unneeded

# Texts with Windows line ends, for Notepad.
text() { mkdir -p "$(dirname "$2")" && sed 's/\r*$/\r/' "$1" >"$2"; }
text LICENSE "$stage/LICENSE.txt"
# The copyright file of the Debian source the DLLs were built from: this
# machine's Qt is that same version.
qt_source=6.4.2+dfsg-10
[ "$(dpkg-query -W -f '${Version}' libqt6core6)" = "$qt_source" ] ||
  { echo "libqt6core6 $qt_source is needed for Qt's copyright file" >&2; exit 1; }
text /usr/share/doc/libqt6core6/copyright "$stage/licenses/Qt/copyright.txt"
text /usr/share/common-licenses/LGPL-3 "$stage/licenses/Qt/LGPL-3.txt"
text /usr/share/common-licenses/GPL-3 "$stage/licenses/Qt/GPL-3.txt"
cp "$winqt/build-qt-mingw.sh" "$stage/licenses/Qt/"
text /dev/stdin "$stage/licenses/Qt/SOURCE.txt" <<EOF
YIRL uses Qt 6.4.2 (the DLLs named Qt6*.dll and the plugins in platforms,
styles and tls) under the GNU Lesser General Public License version 3:
LGPL-3.txt, which adds its terms to those of GPL-3.txt. copyright.txt names
Qt's copyright holders and the licences of the parts Qt bundles.

These DLLs were built from Debian's source package qt6-base, version
$qt_source, as published by Debian:
  https://snapshot.debian.org/package/qt6-base/${qt_source/+/%2B}/
  (on Debian 12: apt-get source qt6-base=$qt_source)
cross-compiled for 64-bit Windows with MinGW-w64, configured and changed as
build-qt-mingw.sh in this folder does; that script is the whole of the
changes. The DLLs are linked dynamically: a Qt 6.4.2 built by you may
replace them.
EOF
text /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright "$stage/licenses/MinGW-w64/gcc-runtime.txt"
text /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/licenses/MinGW-w64/winpthreads.txt"

rm -f "$out/$name.zip" "$out/$name-setup.exe"
(cd "$out/stage" && zip -qrX "$out/$name.zip" "$name")

# The installer's file list, so that the uninstaller removes what was
# installed and nothing else: a folder chosen for the install may hold more.
files=$out/stage/files.nsh
(
  cd "$stage"
  if find . | grep -q '[^A-Za-z0-9._/+-]'; then
    echo "a file name the installer's script cannot quote: $(find . | grep '[^A-Za-z0-9._/+-]' | head -n 1)" >&2
    exit 1
  fi
  echo '!macro YIRL_INSTALL_FILES'
  for folder in $(find . -type d | sort); do
    sub=${folder#.}
    echo "  SetOutPath \"\$INSTDIR${sub//\//\\}\""
    find "$folder" -maxdepth 1 -type f | sort | sed "s|^\./\(.*\)|  File \"$stage/\1\"|"
  done
  echo '!macroend'
  echo '!macro YIRL_REMOVE_FILES'
  find . -type f | sort | sed 's|^\./|  Delete "$INSTDIR\\|; s|/|\\|g; s|$|"|'
  find . -mindepth 1 -type d | sort -r | sed 's|^\./|  RMDir "$INSTDIR\\|; s|/|\\|g; s|$|"|'
  echo '!macroend'
) >"$files"
makensis -V2 -NOCD -DVERSION="$version" -DFILES="$files" -DSIZE_KB="$(du -sk "$stage" | cut -f1)" \
  -DICON="$build/artwork/yirl.ico" -DOUTFILE="$out/$name-setup.exe" resources/windows/yirl.nsi
echo "made $out/$name.zip and $out/$name-setup.exe"
