#!/usr/bin/env bash
# The server browser's refresh of 1,000 loopback servers beside qstat's, with
# no loss and with 10% of replies dropped. Runs in a network namespace of its
# own when it can (as root), so that the 1,000 ports are free and nothing
# else on the machine shares the loopback.
#   bash bench/browser-vs-qstat.sh [servers] [packets per second]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${YIRL_BENCH_INSIDE:-}" != 1 ] && [ "$(id -u)" = 0 ] && unshare -n true 2>/dev/null; then
  exec env YIRL_BENCH_INSIDE=1 unshare -n bash "$0" "$@"
fi
[ "${YIRL_BENCH_INSIDE:-}" != 1 ] || ip link set lo up
test -x build/bench/yirl_browser_bench || bash scripts/build.sh >/dev/null
for drop in 0 0.1; do
  build/bench/yirl_browser_bench "${1:-1000}" "$drop" "${2:-100}"
  echo
done
