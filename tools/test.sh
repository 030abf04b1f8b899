#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests with
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build-test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTORMELIN_SANITIZE=ON
cmake --build "$root/build-test"
cd "$root/build-test"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
ctest --output-on-failure -j "$(nproc)"
