#!/usr/bin/env bash
# The Windows program in a real window, driven by keys as a player drives
# it: yirl.exe on Qt's windows platform under wine, on an X server of its
# own, with a new wine prefix (so a new %APPDATA%) and a Quake II folder in
# the user's home whose quake2.exe is the tests' stand-in engine. The
# first-start wizard is answered with typing, Tab and Return, the main dialog
# launches with Return, and then cmd.BAT, the engine's command line and the
# settings file must say what the wizard was given.
#   bash scripts/windows-window-test.sh [main-dialog.png]
# Runs after scripts/windows-test.sh has built build-windows/. The optional
# argument keeps a picture of the main dialog as it first opened. A step
# that does not come fails the run with a picture of the screen in
# build-windows/window-test/, named in the message.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$PWD/build-windows
qt=$build/qt6-mingw
out=$build/window-test
picture=${1:+$(realpath -m "$1")}
display=${YIRL_WINDOW_DISPLAY:-:91}
player="Big Bob"
for file in yirl.exe tests/yirl_stand_in_engine.exe; do
  [ -f "$build/$file" ] || { echo "no $build/$file: run scripts/windows-test.sh first" >&2; exit 1; }
done
for tool in Xvfb xdotool xwininfo import wine; do
  command -v "$tool" >/dev/null || { echo "no $tool: bash scripts/setup.sh installs it" >&2; exit 1; }
done
[ -f /usr/share/wine/fonts/tahoma.ttf ] || { echo "no wine fonts: bash scripts/setup.sh installs fonts-wine" >&2; exit 1; }
if [ -e "/tmp/.X${display#:}-lock" ]; then
  echo "display $display is taken: name a free one in YIRL_WINDOW_DISPLAY" >&2
  exit 1
fi
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPATH="Z:${qt//\//\\}\\bin;Z:\\usr\\lib\\gcc\\x86_64-w64-mingw32\\12-posix;Z:\\usr\\x86_64-w64-mingw32\\lib"
export QT_PLUGIN_PATH="Z:${qt//\//\\}\\plugins"
unset DISPLAY QT_QPA_PLATFORM
xserver=
yirl=
cleanup() {
  [ -z "$yirl" ] || disown "$yirl" 2>/dev/null || true  # its end is no news here
  wineserver -k 2>/dev/null || true
  [ -z "$xserver" ] || kill "$xserver" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $1" >&2
  if [ -n "$yirl" ] && ! kill -0 "$yirl" 2>/dev/null; then echo "(YIRL was no longer running)" >&2; fi
  if import -display "$display" -window root "$out/failed.png" 2>/dev/null; then
    echo "the screen then: $out/failed.png" >&2
  fi
  [ ! -s "$work/yirl.log" ] || { echo "YIRL's output:" >&2; cat "$work/yirl.log" >&2; }
  exit 1
}

# Xvfb writes its display number to the pipe once it takes connections.
mkfifo "$work/ready"
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp -displayfd 3 3>"$work/ready" >"$work/xvfb.log" 2>&1 &
xserver=$!
read -r -t 10 _ <"$work/ready" || fail "the X server did not start on $display: $(cat "$work/xvfb.log")"
# Wine keeps the display its first program of the prefix had.
export DISPLAY=$display

start=$SECONDS
wineboot --init >/dev/null 2>&1
wineserver -w
# The fonts of a Windows system, which Debian's wine leaves out of a new
# prefix: without them Qt's dialog font (MS Shell Dlg, that is Tahoma) falls
# back to whatever the machine has first (a mathematics font here, whose
# line height leaves a line edit's text out of sight), and wine's own
# window frames have no caption buttons (Marlett).
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
# No window manager runs on the X server: wine draws the Windows frames.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
echo "wine prefix made in $((SECONDS - start)) s"

home=$WINEPREFIX/drive_c/users/$(id -un)
game=$home/Quake2
game_windows="C:\\users\\$(id -un)\\Quake2"
mkdir -p "$game/baseq2" "$game/yir"
printf 'PACK' >"$game/baseq2/pak0.pak"
cp "$build/tests/yirl_stand_in_engine.exe" "$game/quake2.exe"

QT_QPA_PLATFORM=windows wine "$build/yirl.exe" >"$work/yirl.log" 2>&1 &
yirl=$!

# The window with this title once it is shown (a window made but hidden,
# as the main dialog is during the wizard, does not count).
await() {
  local title=$1 seconds=${2:-20} window
  window=$(timeout "$seconds" xdotool search --sync --onlyvisible --name "^$title\$" 2>/dev/null | head -n1) ||
    fail "no window \"$title\" within $seconds s"
  echo "$window"
}
# Keys go where the focus is: each awaited window must have it.
keys() {
  local window=$1 focused
  shift
  focused=$(xdotool getwindowfocus 2>/dev/null) || true
  [ "$focused" = "$window" ] || fail "the window $(xdotool getwindowname "$window") ($window) has not got the keyboard focus (${focused:-none} has)"
  xdotool "$@"
}

window=$(await "YIRL Setup Wizard 1 of 4" 60)
keys "$window" key Return
window=$(await "YIRL Setup Wizard 2 of 4")
keys "$window" type --delay 20 "$player"
# Tab goes on to "Continue >>", which Return then presses.
keys "$window" key Tab Return
window=$(await "YIRL Setup Wizard 3 of 4")
# The page grows once the list of the folders found is shown; Return then
# takes the first, the one in the home folder.
for ((i = 0; i < 100; i++)); do
  height=$(xwininfo -id "$window" | awk '/Height:/ {print $2}')
  [ "$height" -gt 200 ] && break
  sleep 0.1
done
[ "$height" -gt 200 ] || fail "the wizard found no Quake II folder in 10 s"
keys "$window" key Return
window=$(await "YIRL Setup Wizard Final")
keys "$window" key Return
window=$(await "YIRL: YIR Bot Launcher v1.0")
# The pointer goes out of the way, so that no button is drawn as under it;
# the window is painted once it is shown and the events before are handled.
xdotool mousemove 1365 767 sleep 0.5
[ -z "$picture" ] || import -display "$display" -window "$window" "$picture"
import -display "$display" -window "$window" "$out/main-dialog.png"

settings=$home/AppData/Roaming/yirl/yirl.ini
[ -f "$settings" ] || fail "no settings file at %APPDATA%\\yirl\\yirl.ini"
grep -qxF $'ClientName='"$player"$'\r' "$settings" || fail "the settings do not hold the player name: $(cat -A "$settings")"
grep -qxF $'Q2PATH='"$game_windows"$'\r' "$settings" ||
  fail "the settings do not hold the Quake II folder $game_windows: $(cat -A "$settings")"

keys "$window" key Return
# YIRL ends once the game has started; the game (cmd.exe running cmd.BAT,
# then quake2.exe) ends by itself.
timeout 30 tail --pid="$yirl" -f /dev/null || fail "YIRL did not end within 30 s of the launch"
wait "$yirl" || fail "YIRL ended with an error after the launch"
yirl=
timeout 30 wineserver -w || fail "the game did not end within 30 s"

batch=$game/yir/yirl/cmd.BAT
[ -f "$batch" ] || fail "no cmd.BAT in the Quake II folder"
# Every line ends in CR LF; the last, the game's command, needs no line end.
if [ "$(grep -c $'\r$' "$batch")" != "$(wc -l <"$batch")" ] || [ "$(wc -l <"$batch")" -lt 1 ]; then
  fail "cmd.BAT does not end its lines with CR LF: $(cat -A "$batch")"
fi
[ "$(head -n1 "$batch")" = $'cd '"$game_windows"$'\r' ] || fail "cmd.BAT does not go into the Quake II folder: $(cat -A "$batch")"
command=$(tail -n1 "$batch")
case "$command" in
  "quake2.exe +set game yir +map Q2DM1 +set run_loader 1 "*) ;;
  *) fail "cmd.BAT does not start the game on the map shown: $command" ;;
esac
# The stand-in notes its command line in the folder it ran in.
ran=$game/engine-ran.txt
[ -f "$ran" ] || fail "the stand-in quake2.exe of the Quake II folder did not run"
words=$(cat "$ran")
[ "${words#*quake2.exe}" = "${command#quake2.exe}" ] || fail "quake2.exe was started with \"$words\", not with cmd.BAT's \"$command\""

echo "passed: the wizard, the main dialog and the launch under wine in $SECONDS s"
