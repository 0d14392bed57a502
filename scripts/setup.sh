#!/usr/bin/env bash
# Installs the Debian packages Woodcurl builds and runs with, skipping those already present.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config clang-format clang libclang-rt-14-dev
    libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri
    libbullet-dev libopenal-dev libfreetype-dev fonts-noto-cjk
    libsqlite3-dev nlohmann-json3-dev libglm-dev libstb-dev zlib1g-dev libtweeny-dev
    libgtest-dev libgmock-dev libbenchmark-dev librsvg2-bin python3
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
