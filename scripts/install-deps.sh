#!/usr/bin/env bash
# Installs the Debian packages that building, testing and the demo content need.
# Does nothing when every package is already there; uses sudo when not root.
set -euo pipefail

packages=(
    g++ cmake make pkg-config
    clang libclang-rt-dev
    qt6-base-dev qt6-charts-dev libqt6sql6-sqlite libsdl2-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation2
    xvfb xauth
    espeak-ng sox fonts-noto-color-emoji
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}" >&2
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq "${missing[@]}"
