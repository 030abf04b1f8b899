#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests with
# AddressSanitizer and UndefinedBehaviorSanitizer, once with GCC and once
# with Clang, and runs every test of both builds.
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
