#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang and libFuzzer (AddressSanitizer
# and UndefinedBehaviorSanitizer on) and runs each for a number of seconds.
#
#   tools/fuzz.sh [-j PARALLEL] [-k] [SECONDS] [TARGET...]
#
# SECONDS defaults to 60; no TARGET means every target of fuzz/targets.txt.
# PARALLEL targets run at once (default 2). With -k a target goes on after a crash, hang or
# running out of memory (libFuzzer's fork mode, one job) and collects every
# finding of its time; without it a target stops at its first finding. Each target starts from its kept inputs in
# tests/fuzz/<target>/ (corpus and regressions) and grows a working corpus in
# build-fuzz/corpus/<target>/. An input that crashes, hangs, leaks or runs
# out of memory is written to build-fuzz/findings/<target>/ (kept from run to
# run); the logs are in build-fuzz/logs/. At the end a table gives for each
# target its executions, its executions per second as libFuzzer counts them
# (wall clock, so a busy machine lowers it), its executions per second of
# its own processor time (user and system: what one core of its own gives),
# and its new findings; the script fails when anything was found.
#
# The targets write their inputs as files into private folders; those live
# in /dev/shm when it is there (set FUZZ_TMPDIR to choose another place),
# since writing a file on a disk costs far more than the reading does, and
# in build-fuzz/tmp otherwise.
#
# To keep a finding once it is fixed, copy it into
# tests/fuzz/<target>/regressions/: the tests then replay it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

parallel=2
keep_going=0
while [ $# -gt 0 ]; do
  case "$1" in
    -j) parallel=$2; shift 2 ;;
    -j*) parallel=${1#-j}; shift ;;
    -k) keep_going=1; shift ;;
    *) break ;;
  esac
done
seconds=${1:-60}
shift || true
mapfile -t all_targets < <(grep -E '^[a-z_]+$' "$root/fuzz/targets.txt")
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")
for t in "${targets[@]}"; do
  [[ " ${all_targets[*]} " == *" $t "* ]] || { echo "fuzz.sh: unknown target $t" >&2; exit 2; }
done

# What building needs, and clang with its libFuzzer runtime.
"$root/tools/install-deps.sh" clang libclang-rt-14-dev

build="$root/build-fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DTORMELIN_FUZZ=ON -DTORMELIN_TESTS=OFF
cmake --build "$build" -j "${BUILD_JOBS:-3}" --target $(printf 'fuzz_%s ' "${targets[@]}")

mkdir -p "$build/logs"
if [ -n "${FUZZ_TMPDIR:-}" ]; then
  tmp_root=$FUZZ_TMPDIR
elif [ -d /dev/shm ] && [ -w /dev/shm ]; then
  tmp_root=/dev/shm
else
  tmp_root="$build/tmp"
fi
mkdir -p "$tmp_root"
work_tmp=$(mktemp -d "$tmp_root/tormelin-fuzz.XXXXXX")
trap 'rm -rf "$work_tmp"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

run_target() {
  local t=$1
  local corpus="$build/corpus/$t" findings="$build/findings/$t"
  mkdir -p "$corpus" "$findings"
  touch "$build/logs/$t.started"
  local args=(-max_total_time="$seconds" -timeout=20 -print_final_stats=1
              -artifact_prefix="$findings/")
  [ -f "$root/fuzz/dict/$t.dict" ] && args+=(-dict="$root/fuzz/dict/$t.dict")
  # The fast targets may grow their inputs to 64 KB (libFuzzer stops at the
  # largest seed or 4 KB otherwise), past the readers' 8 KB buffer and the
  # ends of their tables.
  [[ $t == *_parse ]] && args+=(-max_len=65536)
  [ "$keep_going" -eq 1 ] && args+=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
  # Each target works in a private folder of its own under $work_tmp; the
  # processor time it used goes to logs/<target>.cpu ("user system").
  local TIMEFORMAT='%U %S'
  { time TMPDIR="$work_tmp" "$build/fuzz/fuzz_$t" "${args[@]}" "$corpus" \
      "$root/tests/fuzz/$t/corpus" "$root/tests/fuzz/$t/regressions" >"$build/logs/$t.log" 2>&1; } \
    2>"$build/logs/$t.cpu" || true
  echo "$t done"
}

running=0
for t in "${targets[@]}"; do
  run_target "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

failed=0
printf '\n%-24s %12s %8s %10s %8s  %s\n' target executions exec/s cpu-exec/s findings result
for t in "${targets[@]}"; do
  log="$build/logs/$t.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  # Fork mode reports its progress as "#RUNS: cov: ..." lines only.
  [ -z "$runs" ] && runs=$(sed -n 's/^#\([0-9]*\): cov:.*/\1/p' "$log" | tail -1)
  found=$(find "$build/findings/$t" -type f -newer "$build/logs/$t.started" | wc -l)
  result=ok
  if [ "$found" -gt 0 ] || ! grep -qE '^Done [0-9]+ runs|^INFO: exiting: 0' "$log"; then
    result="see $log"
    failed=1
  fi
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  cpu_rate=$(awk -v runs="${runs:-0}" '{ t = $1 + $2; if (t > 0 && runs > 0) printf "%d", runs / t }' \
             "$build/logs/$t.cpu" 2>/dev/null || true)
  printf '%-24s %12s %8s %10s %8s  %s\n' "$t" "${runs:-?}" "${rate:-?}" "${cpu_rate:-?}" "$found" "$result"
done
exit $failed
