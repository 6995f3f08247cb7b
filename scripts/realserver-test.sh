#!/usr/bin/env bash
# Real Quake II dedicated servers (built from ../shared/realq2) on loopback,
# and YIRL's server window finding and joining them. Runs in a network
# namespace of its own when it can (as root), so its servers and master
# never meet another program's ports or the internet.
#
#   bash scripts/realserver-test.sh [screenshot.png]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
realq2=${REALQ2_SOURCE:-$root/../shared/realq2}
[ -f "$realq2/setup.sh" ] || { echo "realserver-test: no real server kit at $realq2" >&2; exit 1; }
screenshot=${1:-}
[ -z "$screenshot" ] || screenshot=$(realpath -m "$screenshot")

if [ "${YIRL_REALSERVER_INSIDE:-}" != 1 ] && [ "$(id -u)" = 0 ] && unshare -n true 2>/dev/null; then
  exec env YIRL_REALSERVER_INSIDE=1 unshare -n bash "$0" "$@"
fi
if [ "${YIRL_REALSERVER_INSIDE:-}" = 1 ]; then
  ip link set lo up  # a new namespace starts with its loopback down
fi

test -x build/tests/yirl_ui_tests || bash scripts/build.sh >/dev/null

work=$(mktemp -d)
chmod 755 "$work"  # the servers run as user nobody
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

bash "$realq2/setup.sh" "$work/realq2" >"$work/setup.log" 2>&1 || { cat "$work/setup.log"; exit 1; }
export REALQ2="$work/realq2"
pids+=("$(Q2_HOSTNAME="YIR Real One" bash "$realq2/serve.sh" 27910 test1 yir +set rcon_password realpw)")
pids+=("$(Q2_HOSTNAME="YIR Real Two" bash "$realq2/serve.sh" 27913 ctf1 yir)")
python3 "$realq2/udp_listen.py" --master --bind 127.0.0.1 --port 27900 --serve 127.0.0.1:27910 --seconds 120 \
  >"$work/master.log" 2>&1 &
pids+=("$!")
python3 "$realq2/fakeclient.py" --port 27913 --name Alpha --seconds 60 >"$work/client.log" 2>&1 &
pids+=("$!")
# The player is on the server once its status names him.
for _ in $(seq 50); do
  if python3 "$realq2/q2query.py" --port 27913 'status\n' 2>/dev/null | grep -q '"Alpha"'; then break; fi
  sleep 0.2
done

YIRL_REAL_MASTER=127.0.0.1:27900 YIRL_REALQ2_KIT="$realq2" YIRL_SERVERS_SCREENSHOT="$screenshot" QT_QPA_PLATFORM=offscreen \
  build/tests/yirl_ui_tests --gtest_filter='RealServers.*' --gtest_also_run_disabled_tests
