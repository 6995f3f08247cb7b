#!/usr/bin/env bash
# Measures YIRL's cold start (process start to the main dialog exposed and
# painted on an X display) and its peak memory, on a finished setup. Needs
# xvfb and GNU time: apt-get install xvfb time.
# Usage: bash bench/startup.sh [runs]   (builds Release into build-bench/)
set -euo pipefail
cd "$(dirname "$0")/.."
[ -n "${DISPLAY:-}" ] || exec xvfb-run -a bash bench/startup.sh "$@"
# On the X display, as a desktop starts it: the offscreen platform that the
# test environment sets would skip the display connection and the window's
# mapping, which the figure is about.
export QT_QPA_PLATFORM=xcb
runs=${1:-10}
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DYIRL_BUILD_BENCHMARKS=ON -DYIRL_BUILD_TESTS=OFF \
  -DYIRL_BUILD_UI=ON >/dev/null
cmake --build build-bench --target yirl_startup_probe >/dev/null

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/config/yirl" "$scratch/q2/yir/yirl"
printf '[Setup]\nClientName=Ranger\nQ2PATH=%s\n' "$scratch/q2" >"$scratch/config/yirl/yirl.ini"
export XDG_CONFIG_HOME="$scratch/config"

for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  output=$(/usr/bin/time -f '%M' -o "$scratch/rss" build-bench/bench/yirl_startup_probe 2>/dev/null)
  read -r shown _ <<<"$output" # the moment shown, then the CPU time used
  echo "$(( (shown - start) / 1000000 )) $(cat "$scratch/rss")"
done | sort -n | awk '{ms[NR]=$1; if ($2>rss) rss=$2} END {
  printf "cold start to main dialog shown: median %d ms (min %d, max %d) over %d runs\n", ms[int((NR+1)/2)], ms[1], ms[NR], NR
  printf "peak resident memory: %.1f MiB\n", rss/1024 }'
