#!/usr/bin/env bash
# Writes the pictures of the pixel test (tests/e2e/pixels/) anew. Run it
# after a change that alters the screen on purpose (the sample's data, the
# font), look at the pictures, and commit them with the change.
#   tools/update_pixels.sh [BUILD_DIR]   (default: build-test, as tools/test.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-test}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTORMELIN_SANITIZE=ON
fi
cmake --build "$build" --target tormelin_e2e
cd "$build"
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy TORMELIN_UPDATE_PIXELS=1 \
  ./tests/tormelin_e2e --gtest_filter='Pixels.*'
git -C "$root" status --short -- tests/e2e/pixels
