#!/usr/bin/env bash
# Hosting and joining with real Quake II dedicated servers (../shared/realq2):
# YIRL's own launch starts one with "Public" checked, a loopback master must
# hear its heartbeat, and console commands typed in the output window reach
# it; a server with a password is joined through the password file, and a
# full one when its player (fakeclient.py) leaves.
# The server may never reach the internet (the engine always adds id's old
# master), so everything runs in a network namespace with loopback only;
# q2ded refuses root, so YIRL runs as user nobody. Needs the test build.
set -euo pipefail
cd "$(dirname "$0")/.."
realq2=$(cd "${REALQ2_SOURCE:-../shared/realq2}" && pwd)
work=$(mktemp -d)
# User nobody runs the test program from this checkout: every folder above it
# must let others through (a checkout under `mktemp -d` does not). The modes
# are put back afterwards.
opened=()
dir=$PWD
while [ "$dir" != / ]; do
  if [ -O "$dir" ] && [ "$(( 0$(stat -c %a "$dir") & 01 ))" = 0 ]; then chmod o+x "$dir" && opened+=("$dir"); fi
  dir=$(dirname "$dir")
done
trap 'rm -rf "$work"; for d in "${opened[@]}"; do chmod o-x "$d"; done' EXIT
bash "$realq2/setup.sh" "$work" >"$work/setup.log" 2>&1 || { tail -20 "$work/setup.log"; exit 1; }
chmod 755 "$work"
chmod -R a+rX "$work/q2"
mkdir -p "$work/out" && chown 65534:65534 "$work/out"
export realq2 work tests="$PWD/build/tests/yirl_ui_tests" screenshot="${YIRL_HOSTING_SCREENSHOT:-}"
unshare -n bash -euo pipefail -c '
  ip link set lo up
  python3 "$realq2/udp_listen.py" --master --port 27900 --seconds 120 >"$work/master.log" 2>&1 &
  master=$!
  sleep 0.3
  status=0
  setpriv --reuid=65534 --regid=65534 --clear-groups -- env QT_QPA_PLATFORM=offscreen \
    YIRL_REALQ2_GAME="$work/q2" YIRL_REALQ2_MASTER_LOG="$work/master.log" YIRL_REALQ2_TOOLS="$realq2" \
    YIRL_REALQ2_SCREENSHOT="${screenshot:+$work/out/window.png}" \
    "$tests" --gtest_filter="RealServerHosting.*:RealServerJoining.*" || status=$?
  kill "$master" 2>/dev/null || true
  exit $status
'
if [ -n "$screenshot" ] && [ -f "$work/out/window.png" ]; then cp "$work/out/window.png" "$screenshot"; fi
