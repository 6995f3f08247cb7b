# Sourced by the Windows build scripts (scripts/windows-test.sh,
# scripts/package-windows.sh): the Qt for Windows and the cross build's
# configuration, the same for the tests and the release.

# Unpacks ../shared/winqt's Qt (WINQT_SOURCE names another folder) into
# FOLDER/qt6-mingw, again only when the archive changed; sets qt to it
# and winqt to the folder the archive came from.
unpack_windows_qt() {
  local folder=$1 archive stamp
  winqt=$(cd "${WINQT_SOURCE:-../shared/winqt}" && pwd)
  archive=$winqt/qt6-mingw-6.4.2.tar.xz
  stamp=$folder/qt6-mingw.sha256
  qt=$folder/qt6-mingw
  mkdir -p "$folder"
  if [ ! -f "$stamp" ] || ! cmp -s "$stamp" <(sha256sum <"$archive"); then
    rm -rf "$qt"
    tar xJf "$archive" -C "$folder"
    sha256sum <"$archive" >"$stamp"
  fi
}

# Configures BUILD_FOLDER for Windows against QT (run from the source
# folder); further arguments go to cmake. The icon renderer runs on this
# machine: a Linux build's, where there is one.
configure_windows_build() {
  local build=$1 qt=$2 host_render_icon=()
  shift 2
  [ -x build/yirl_render_icon ] && host_render_icon=(-DYIRL_HOST_RENDER_ICON="$PWD/build/yirl_render_icon")
  cmake --no-warn-unused-cli -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW-w64.cmake \
    -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DYIRL_BUILD_BENCHMARKS=OFF "${host_render_icon[@]}" "$@" >/dev/null
}
