#!/usr/bin/env bash
# CI: YIRL's Windows release (scripts/package-windows.sh) installed, started
# and removed as a player would, under wine in a fresh prefix of its own
# with no drive for this machine's files: the programs must find every DLL
# and plugin in their own folder. The installer runs silently (/S) and must
# put the whole folder in the user's programs folder with the uninstaller,
# a Start menu shortcut and an uninstall entry; the installed program and
# the unpacked zip each print their version and show their first window on
# the windows platform (under Xvfb) with Qt's DLLs and plugins loaded from
# their folder; the silent uninstall must leave nothing of it but the
# player's settings and files.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/package-windows.sh
out=$PWD/build-windows-package
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/build/CMakeCache.txt")
name=yirl-$version-windows-x64
stage=$out/stage/$name

export WINEPREFIX=$out/wine-prefix WINEDEBUG=-all
# No prompts for the .NET and HTML runtimes; and no desktop entries on this
# machine made from the Start menu shortcut.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WINEPATH QT_PLUGIN_PATH QT_QPA_PLATFORM
rm -rf "$WINEPREFIX"
trap 'wineserver -k 2>/dev/null || true' EXIT
wineboot --init >/dev/null 2>&1
wineserver -w
rm "$WINEPREFIX/dosdevices/z:"
drive=$WINEPREFIX/drive_c
mkdir "$drive/downloads"
cp "$out/$name-setup.exe" "$out/$name.zip" "$drive/downloads/"
cd "$drive"
fail() { echo "$*" >&2; exit 1; }
unix_path() { local path=${1#C:\\}; echo "$drive/${path//\\//}"; }
IFS=';' read -r local_appdata appdata < <(wine cmd /c 'echo %LOCALAPPDATA%;%APPDATA%' | tr -d '\r')
folder=$local_appdata'\Programs\YIRL'
shortcut=$(unix_path "$appdata")'/Microsoft/Windows/Start Menu/Programs/YIRL.lnk'
entry='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\YIRL'
contents() { find "$drive" -path "$drive/users/*/Temp" -prune -o -print | sort; }
before=$(contents)

wine "C:\\downloads\\$name-setup.exe" /S || fail "the silent install failed"
wineserver -w
installed=$(unix_path "$folder")
diff -r -x uninstall.exe "$stage" "$installed" || fail "the install folder differs from the package"
[ -f "$installed/uninstall.exe" ] || fail "no uninstaller in $folder"
[ -f "$shortcut" ] || fail "no Start menu shortcut: $shortcut"
# The shortcut, Explorer and the uninstall entry show the icon yirl.exe holds.
x86_64-w64-mingw32-objdump -p "$installed/yirl.exe" | grep -E '^[0-9a-f]{3}   Entry: ID: 0x00000e,' >/dev/null ||
  fail "yirl.exe holds no icon"
strings "$shortcut" | grep -xF "$folder\\yirl.exe" >/dev/null || fail "the Start menu shortcut does not start $folder\\yirl.exe"
registered=$(wine reg query "$entry" | tr -d '\r') || fail "no uninstall entry $entry"
for value in "DisplayName    REG_SZ    YIRL" "DisplayVersion    REG_SZ    $version" \
  "UninstallString    REG_SZ    \"$folder\\uninstall.exe\"" "QuietUninstallString    REG_SZ    \"$folder\\uninstall.exe\" /S" \
  "InstallLocation    REG_SZ    $folder"; do
  grep -qxF "    $value" <<<"$registered" || fail "the uninstall entry lacks \"$value\": $registered"
done
echo "installed: the package's folder in $folder, the Start menu shortcut, the uninstall entry"

# Each DLL a packaged program, library or plugin imports is in the package
# or one that Windows has: wine's own in system32, or an API set (api-ms-win-*),
# which the loader maps to the system's DLLs. The start below
# loads all but the network library and the TLS plugin, which load at the
# first use of the network.
system_dlls=$(ls "$drive/windows/system32" | tr 'A-Z' 'a-z')
while read -r binary; do
  for dll in $(x86_64-w64-mingw32-objdump -p "$binary" | sed -n 's/^\tDLL Name: //p'); do
    [ -e "$installed/$dll" ] || [[ $dll == api-ms-win-* ]] || grep -qxF "$(tr 'A-Z' 'a-z' <<<"$dll")" <<<"$system_dlls" ||
      fail "${binary#"$installed"/} needs $dll, which is neither in the package nor in Windows"
  done
done < <(find "$installed" -name '*.exe' -o -name '*.dll')

# PROGRAM prints its version, then shows its first window; the DLLs it
# loads meanwhile must come from its folder, PROGRAM_FOLDER.
starts_from_its_folder() {
  local program=$1 program_folder=$2 printed
  printed=$(wine "$program" --version | tr -d '\r') || fail "$program --version failed"
  [ "$printed" = "YIRL $version" ] || fail "$program --version printed \"$printed\""
  # Shown: a window of YIRL's that is viewable (the first start's wizard).
  # The wine session started without a display ends first: its desktop
  # would take the program's windows and show them nowhere.
  wineserver -k
  env -u QT_QPA_PLATFORM xvfb-run -a -n $((100 + RANDOM % 800)) bash -c '
    exec 2>/dev/null
    WINEDEBUG=-all,+loaddll wine "$1" >"$2" 2>&1 &
    for _ in $(seq 300); do
      for window in $(xwininfo -root -tree 2>/dev/null | grep -F "\"yirl.exe\"" | grep -F " \"YIRL" | awk "{print \$1}"); do
        xwininfo -id "$window" | grep -q "Map State: IsViewable" && { wineserver -k; exit 0; }
      done
      sleep 0.1
    done
    wineserver -k
    exit 1' _ "$program" "$drive/start.log" || fail "$program showed no window; its log: $(cat "$drive/start.log")"
  loaded=$(sed -n 's/.*Loaded L"\(.*\)" at .*: native$/\1/p' "$drive/start.log" | sed 's/\\\\/\\/g')
  for file in yirl.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll 'platforms\qwindows.dll' \
    'styles\qwindowsvistastyle.dll'; do
    grep -qixF "$program_folder\\$file" <<<"$loaded" || fail "$program did not load $file from its folder: $loaded"
  done
}
starts_from_its_folder "$folder\\yirl.exe" "$folder"

mkdir portable
(cd portable && unzip -q "$drive/downloads/$name.zip")
diff -r "$stage" "portable/$name" || fail "the zip holds another folder than the package"
starts_from_its_folder "C:\\portable\\$name\\yirl.exe" "C:\\portable\\$name"
rm -r portable "$drive/start.log"
echo "the installed program and the unpacked zip start with their own DLLs and plugins"

# Installed again in another folder: the install before is removed first,
# by its own uninstaller, which leaves alone a file the player put in
# YIRL's folder. Then back to the usual folder.
echo "my notes" >"$installed/notes.txt"
only_the_players_notes_are_left() {
  [ "$(ls -A "$installed")" = notes.txt ] && [ "$(cat "$installed/notes.txt")" = "my notes" ] ||
    fail "$1 did not leave exactly the player's notes.txt in $folder: $(ls -A "$installed" 2>&1)"
}
wine "C:\\downloads\\$name-setup.exe" /S '/D=C:\Games\YIRL' || fail "the install in C:\Games\YIRL failed"
wineserver -w
only_the_players_notes_are_left "the install in C:\\Games\\YIRL"
[ -f "$drive/Games/YIRL/yirl.exe" ] || fail "the install in C:\Games\YIRL put no yirl.exe there"
wine "C:\\downloads\\$name-setup.exe" /S "/D=$folder" || fail "the install back in $folder failed"
wineserver -w
[ ! -e "$drive/Games/YIRL" ] || fail "the install back in $folder left C:\Games\YIRL: $(find "$drive/Games/YIRL")"
rmdir "$drive/Games"
diff -r -x uninstall.exe -x notes.txt "$stage" "$installed" || fail "the install back in $folder differs from the package"
echo "installed elsewhere and back: each install removes the one before"

# The player's settings and files, which the uninstall leaves alone.
settings=$(unix_path "$appdata")/yirl/yirl.ini
mkdir -p "$(dirname "$settings")"
printf '[Setup]\r\nClientName=Ranger\r\n' >"$settings"
cp "$settings" "$out/settings.ini"
wine "$folder\\uninstall.exe" /S || fail "the silent uninstall failed"
wineserver -w
cmp -s "$settings" "$out/settings.ini" || fail "the uninstall changed the player's $settings"
only_the_players_notes_are_left "the uninstall"
rm -r "$(dirname "$settings")" "$out/settings.ini" "$installed"
! wine reg query "$entry" >/dev/null 2>&1 || fail "the uninstall left the uninstall entry"
# The per-user programs folder is Windows's own (it has it from the start).
left=$(diff <(echo "$before") <(contents | grep -vxF "$(dirname "$installed")")) ||
  fail "the uninstall left files: $left"
echo "uninstalled: no file, shortcut or entry left; the player's settings and files kept"
