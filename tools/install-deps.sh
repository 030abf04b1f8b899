#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need,
# and the further packages named as arguments (tools/fuzz.sh asks for clang
# and libFuzzer's runtime this way). Only packages that are missing are
# installed.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libfluidsynth-dev libvorbis-dev
  xfonts-efont-unicode fonts-unifont fluid-soundfont-gm
  googletest libgtest-dev libbenchmark-dev nlohmann-json3-dev
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
