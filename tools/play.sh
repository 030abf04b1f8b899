#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and plays the sample
# game (or the game folder given as the first argument).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
data=$(cd "${1:-$root/sample}" && pwd)

"$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTORMELIN_TESTS=OFF
cmake --build "$root/build-release" --target tormelin
cd "$data"
exec "$root/build-release/tormelin"
