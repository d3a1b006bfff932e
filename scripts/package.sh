#!/usr/bin/env bash
# Builds the Debian package kelvorium (debian/) with the plain
# "dpkg-buildpackage -b -us -uc", in a clean copy of this tree (what git
# tracks or would track: no build folders, no earlier package build), and
# puts the .deb, .changes and .buildinfo files into OUT (default build-deb/).
# Installs what the build needs first (scripts/install-deps.sh --package).
# DEB_BUILD_OPTIONS passes through: "nocheck" leaves the tests out of the
# package build (scripts/package-test.sh does, after scripts/test.sh ran them).
#   scripts/package.sh [OUT]
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build-deb}")
scripts/install-deps.sh --package

version=$(dpkg-parsechangelog -S Version)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source="$work/kelvorium-$version"
mkdir -p "$source"
git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do
        [ -e "$file" ] && printf '%s\0' "$file"
    done |
    tar --null -T - -cf - | tar -xf - -C "$source"

(cd "$source" && dpkg-buildpackage -b -us -uc --jobs="$(nproc)")
mkdir -p "$out"
rm -f "$out"/kelvorium*
cp "$work"/kelvorium*.deb "$work"/kelvorium*.changes "$work"/kelvorium*.buildinfo "$out"/
ls -l "$out"
