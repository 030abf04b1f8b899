#!/usr/bin/env bash
# Builds the benchmarks in Release and prints each frame benchmark's median
# as a multiple of the reference (one full-screen 32-bit blit) of the same run.
#   tools/bench.sh [REPETITIONS]   (default 10)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-release
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target tormelin_bench -j3 >/dev/null
out=$(mktemp)
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy "$build/tests/tormelin_bench" \
  --benchmark_repetitions="${1:-10}" --benchmark_report_aggregates_only=true \
  --benchmark_format=json >"$out"
python3 - "$out" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
median = {r["run_name"]: r["cpu_time"] for r in runs if r.get("aggregate_name") == "median"}
unit = {r["run_name"]: r["time_unit"] for r in runs if r.get("aggregate_name") == "median"}
reference = median.pop("BM_FullScreenBlit")
print(f"BM_FullScreenBlit  {reference:10.2f} {unit['BM_FullScreenBlit']}  (reference)")
for name, t in sorted(median.items()):
    print(f"{name:18} {t:10.2f} {unit[name]}  {t / reference:6.2f} x reference")
PY
rm -f "$out"
