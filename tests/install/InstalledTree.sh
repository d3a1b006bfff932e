#!/usr/bin/env bash
# The build installed under a prefix of its own (cmake --install, as the
# package installs it under /usr): the programs run from there and find the
# platform libraries, the module and the demo container in the installed
# folders, with nothing of the build tree on their way.
# usage: InstalledTree.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() {
    echo "InstalledTree: $*" >&2
    exit 1
}
# Nothing of ours in bin/ but the programs; no library outside <libdir>/kelvorium.
libraries=$(find "$prefix" -name 'libplatform_core.so' -printf '%h\n')
[ "$(basename "$libraries")" = kelvorium ] || fail "platform_core not in a kelvorium folder: $libraries"
stray=$(find "$prefix" -name '*.so' ! -path "$libraries/*")
[ -z "$stray" ] || fail "libraries outside $libraries: $stray"

# The content tools need only the core.
mkdir -p "$work/content"
printf 'x\r\n' >"$work/content/Tavelkor.txt"
"$prefix/bin/kvr-pack" create "$work/tiny.dat" "$work/content" >/dev/null
"$prefix/bin/kvr-pack" list "$work/tiny.dat" | grep -q tavelkor.txt || fail "kvr-pack list"

if [ -x "$prefix/bin/kvr-host" ]; then
    container="$prefix/share/kelvorium/kvr_Tavelkor.dat"
    [ -f "$container" ] || fail "no demo container in share/kelvorium"
    [ -f "$libraries/kvr_Tavelkor.so" ] || fail "no module beside the platform libraries"
    export APPDATA="$work/appdata" KVR_SOUND=null
    # From another folder, so nothing is found by chance in the current one.
    (cd "$work" && "$prefix/bin/kvr-host" --headless --autoplay abort:3 --seed 1 >/dev/null) ||
        fail "kvr-host did not run a training from the installed tree"
    "$prefix/bin/kvr-content" check "$container" >/dev/null || fail "kvr-content check on the installed container"
    grep -qx "Exec=$prefix/bin/kvr-host" "$prefix/share/applications/org.kelvorium.KvrHost.desktop" ||
        fail "the desktop entry does not name the installed kvr-host"
fi
echo "InstalledTree: the installed tree runs"
