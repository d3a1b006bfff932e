#!/usr/bin/env bash
# Installs the Debian packages that building, testing and the demo content need
# (PostgreSQL's server and openssl for the throw-away server the tests start,
# tests/support/pg-test-server.sh);
# with --bench also what bench/run.sh's launch measurements need (window
# listing, capture and image tools for ../shared/tools/launch_measure.sh);
# with --package also what building the Debian package and checking it need
# (scripts/package.sh, scripts/package-test.sh: debhelper, the manual pages'
# and icons' tools, lintian, the AppStream and desktop-entry validators, and
# debootstrap for the throw-away root the package is installed into).
# Does nothing when every package is already there; uses sudo when not root.
# --list prints the packages (without the extras) one a line and installs
# nothing (scripts/package-test.sh holds debian/control's Build-Depends to it).
set -euo pipefail

packages=(
    g++ cmake make pkg-config
    clang libclang-rt-dev
    qt6-base-dev qt6-charts-dev libqt6sql6-sqlite libsqlite3-dev libsdl2-dev
    libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
    fonts-liberation2
    xvfb xauth poppler-utils qt6-translations-l10n
    weston qt6-wayland xdotool
    espeak-ng sox fonts-noto-color-emoji
    libespeak-ng-dev libsndfile1-dev libsamplerate0-dev libheif-dev
    qt6-image-formats-plugins valgrind
    libpq-dev libqt6sql6-psql postgresql openssl procps
)

case "${1:-}" in
--list)
    printf '%s\n' "${packages[@]}"
    exit 0
    ;;
--bench) packages+=(x11-apps x11-utils imagemagick) ;;
--package)
    packages+=(dpkg-dev debhelper fakeroot help2man librsvg2-bin lintian appstream desktop-file-utils
        debootstrap man-db)
    ;;
esac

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
