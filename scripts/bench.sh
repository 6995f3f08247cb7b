#!/usr/bin/env bash
# Builds the benchmarks (Release, into build-bench/), runs them and checks
# that each cost grows linearly: ten times the size costs at most twelve
# times the time (median CPU time of 5 runs). Extra arguments go to the
# benchmark program, e.g. --benchmark_filter=Profile.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DYIRL_BUILD_BENCHMARKS=ON \
  -DYIRL_BUILD_TESTS=OFF -DYIRL_BUILD_UI=ON >/dev/null
cmake --build build-bench --parallel --target yirl_bench
build-bench/bench/yirl_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_out=build-bench/bench.json --benchmark_out_format=json "$@"
python3 - build-bench/bench.json <<'PY'
import json, sys
medians = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        parts = b["run_name"].rsplit("/", 1)
        if len(parts) != 2 or not parts[1].isdigit():
            continue  # one size only (PlanLaunch, the cold 2 GiB pak): nothing to compare
        medians.setdefault(parts[0], {})[int(parts[1])] = b["cpu_time"]
missed = 0
for name, by_size in medians.items():
    sizes = sorted(by_size)
    for small, large in zip(sizes, sizes[1:]):
        ratio = (by_size[large] / by_size[small]) / (large / small) * 10
        verdict = "ok" if ratio <= 12 else "MISSED"
        missed += verdict != "ok"
        print(f"{name}: {small} -> {large}: x{by_size[large] / by_size[small]:.1f} time "
              f"for x{large // small} size ({verdict})")
sys.exit(1 if missed else 0)
PY
