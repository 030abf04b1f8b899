#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests with
# AddressSanitizer and UndefinedBehaviorSanitizer, once with GCC and once
# with Clang, and runs every test of both builds; then builds them with
# ThreadSanitizer (Clang) and runs the tests that start the kit's threads.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/tools/install-deps.sh" clang libclang-rt-14-dev
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

# build-test: GCC; build-test-clang: Clang.
for compiler in g++ clang++; do
  build="$root/build-test"
  [ "$compiler" = clang++ ] && build="$root/build-test-clang"
  echo "== $compiler: $build"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTORMELIN_SANITIZE=ON \
    -DCMAKE_CXX_COMPILER="$compiler"
  cmake --build "$build"
  (cd "$build" && ctest --output-on-failure -j "$(nproc)")
done

# build-test-tsan: every unit test (the kit's loader, synthesizer and audio
# threads start in many of them) and the end-to-end runs that play music,
# with any report of ThreadSanitizer failing the run.
build="$root/build-test-tsan"
echo "== clang++ with ThreadSanitizer: $build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTORMELIN_TSAN=ON -DCMAKE_CXX_COMPILER=clang++
cmake --build "$build" --target tormelin_tests tormelin_e2e
(cd "$build" && TSAN_OPTIONS="halt_on_error=1" \
  ctest --output-on-failure -j "$(nproc)" -E '^(fuzz_inputs|LongPlay)' -R '^[A-Z]')
