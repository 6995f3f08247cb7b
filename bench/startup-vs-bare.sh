#!/usr/bin/env bash
# Compares YIRL's cold start with a bare Qt 6 dialog program's (one button):
# both print the moment their window is exposed and painted on an X display
# (under Xvfb) and the CPU time they had used by then, and their peak
# resident memory is taken by GNU time. Runs are interleaved in pairs, each
# pair in the other order than the last, so that a busy moment of the machine
# hits both alike; the ratios are medians of the pairs' ratios.
# Needs xvfb and time (scripts/setup.sh installs both).
# Usage: bash bench/startup-vs-bare.sh [runs]   (builds Release into build-bench/)
set -euo pipefail
cd "$(dirname "$0")/.."
[ -n "${DISPLAY:-}" ] || exec xvfb-run -a -s "-screen 0 1280x1024x24" bash bench/startup-vs-bare.sh "$@"
# On the X display, as a desktop starts it: the offscreen platform that the
# test environment sets would skip the display connection and the window's
# mapping, which the figure is about.
export QT_QPA_PLATFORM=xcb
runs=${1:-20}
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DYIRL_BUILD_BENCHMARKS=ON -DYIRL_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench --target yirl_startup_probe yirl_bare_dialog >/dev/null

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/config/yirl" "$scratch/q2/yir/yirl"
printf '[Setup]\nClientName=Ranger\nQ2PATH=%s\n' "$scratch/q2" >"$scratch/config/yirl/yirl.ini"
export XDG_CONFIG_HOME="$scratch/config"

# Prints "microseconds peak-KiB CPU-microseconds" for one start of the
# program $1: the time from the start to its window shown, its peak resident
# memory, and the CPU time it had used when the window showed.
measure_one() {
  local start output shown cpu
  start=$(date +%s%N)
  output=$(/usr/bin/time -f '%M' -o "$scratch/rss" "$1" 2>/dev/null)
  read -r shown cpu <<<"$output"
  echo "$(((shown - start) / 1000)) $(cat "$scratch/rss") $((cpu / 1000))"
}

# Prints the bare program's figures, then YIRL's; $1 odd starts YIRL first.
measure_pair() {
  local bare yirl
  if (($1 % 2)); then
    yirl=$(measure_one build-bench/bench/yirl_startup_probe)
    bare=$(measure_one build-bench/bench/yirl_bare_dialog)
  else
    bare=$(measure_one build-bench/bench/yirl_bare_dialog)
    yirl=$(measure_one build-bench/bench/yirl_startup_probe)
  fi
  echo "$bare $yirl"
}

measure_pair 0 >/dev/null # warms the file cache for both programs alike
for run in $(seq "$runs"); do measure_pair "$run"; done >"$scratch/pairs"

# Columns: bare microseconds, KiB, CPU microseconds; the same for YIRL.
awk '
  function median(a, n,   i, j, t) {
    for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  {
    bt[NR] = $1; bm[NR] = $2; bc[NR] = $3; yt[NR] = $4; ym[NR] = $5; yc[NR] = $6
    rt[NR] = $4 / $1; rm[NR] = $5 / $2; rc[NR] = $6 / $3
  }
  END {
    n = NR
    printf "runs: %d, interleaved\n", n
    printf "bare dialog: cold start median %.1f ms, CPU %.1f ms, peak memory %.1f MiB\n", median(bt, n) / 1000, median(bc, n) / 1000, median(bm, n) / 1024
    printf "YIRL:        cold start median %.1f ms, CPU %.1f ms, peak memory %.1f MiB\n", median(yt, n) / 1000, median(yc, n) / 1000, median(ym, n) / 1024
    printf "ratio YIRL/bare: time %.3f (target <= 1.15), memory %.3f (target <= 1.20), CPU time %.3f\n", median(rt, n), median(rm, n), median(rc, n)
  }' "$scratch/pairs"
