#!/usr/bin/env bash
# The package's checks (scripts/test.sh runs them last): builds the Debian
# package (scripts/package.sh, without its tests, which scripts/test.sh has
# just run), checks it with lintian (no error, no warning; what is kept is
# named with its reason in debian/kelvorium.lintian-overrides), validates its
# AppStream metadata and desktop entries, then installs it into a throw-away
# Debian root made with debootstrap (minbase, this machine's release and
# mirror), where apt-get pulls what it needs, and there runs a headless
# training on the installed demo content as an ordinary user, kvr-pack,
# kvr-content check and man kvr-host; then purges the package and checks that
# the user's data stayed. Where no root can be made (no mirror reachable), it
# says so and installs and purges the package on this machine instead.
#   scripts/package-test.sh [OUT]     (OUT: where the package goes, default build-deb/)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build-deb}")
export DEBIAN_FRONTEND=noninteractive

say() { printf 'package-test: %s\n' "$*" >&2; }
fail() {
    say "FAILED: $*"
    say "${passed:-0} passed, 1 failed"
    exit 1
}

passed=0
# check NAME COMMAND...: runs the command; the script ends at the first that fails.
check() {
    local name=$1
    shift
    "$@" || fail "$name"
    passed=$((passed + 1))
}

# The build's libraries as the package builds with them: every library that
# scripts/install-deps.sh brings is among the Build-Depends (a library
# missing there builds here, where it is installed, and nowhere else).
# The benchmark framework and clang's runtime serve other builds (benchmarks,
# fuzzing), not the package's.
build_depends=$(sed -n '/^Build-Depends:/,/^$/p' debian/control)
for library in $(scripts/install-deps.sh --list | grep -- '-dev$' | grep -vx 'libbenchmark-dev\|libclang-rt-dev'); do
    check "debian/control's Build-Depends lack $library (scripts/install-deps.sh installs it)" \
        grep -q "^ $library\b" <<<"$build_depends"
done

DEB_BUILD_OPTIONS="nocheck noautodbgsym ${DEB_BUILD_OPTIONS:-}" scripts/package.sh "$out"
deb=$(ls "$out"/kelvorium_*.deb)

unpacked=$(mktemp -d)
root=""
cleanup() {
    rm -rf "$unpacked"
    if [ -n "$root" ]; then
        umount "$root/dev/pts" "$root/proc" 2>/dev/null || true
        # Never into a file system still mounted there.
        rm -rf --one-file-system "$root"
    fi
}
trap cleanup EXIT

say "lintian, the AppStream metadata, the desktop entries, the files"
check "lintian" lintian --info --fail-on error,warning "$out"/kelvorium_*.changes
dpkg-deb -x "$deb" "$unpacked"
check "appstreamcli validate" appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml
check "desktop-file-validate" desktop-file-validate "$unpacked"/usr/share/applications/*.desktop
check "files outside /usr" test -z "$(find "$unpacked" -mindepth 1 -maxdepth 1 ! -name usr)"
check "development files" test -z "$(find "$unpacked" -name '*.h' -o -name '*.a' -o -name '*.pc' -o -path '*/cmake/*')"

# What runs in the installed system: the checks of a clinic's computer.
# $1 runs a command as root there, $2 as the therapist (an ordinary user).
libraries=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/kelvorium
installed_checks() {
    local as_root=$1 as_user=$2
    local database='$HOME/.local/share/Dravo/Kelvorium/kvr-host.sqlite'
    check "kvr-host: a training on the installed demo content" \
        $as_user kvr-host --headless --autoplay correct --trainings 1
    check "kvr-host kept its database in the user's data folder" $as_user sh -c "test -s \"$database\""
    check "kvr-pack list on the installed container" \
        $as_user sh -c 'kvr-pack list /usr/share/kelvorium/kvr_Tavelkor.dat | grep -q tavelkor.txt'
    check "kvr-content check" $as_user kvr-content check /usr/share/kelvorium/kvr_Tavelkor.dat
    check "kvr-studio --help" $as_user sh -c 'kvr-studio --help >/dev/null'
    # What kvr-studio's "Wypróbuj" makes of the installed files: kvr-host, the
    # module and the libraries copied into a folder with a container, run
    # there (kvr-host finds the libraries beside itself).
    check "kvr-host copied with the module and its libraries, as Wypróbuj copies them" $as_user sh -c \
        "d=\$(mktemp -d) && cp /usr/bin/kvr-host $libraries/*.so /usr/share/kelvorium/kvr_Tavelkor.dat \$d/ &&
         mkdir \$d/appdata && APPDATA=\$d/appdata \$d/kvr-host --headless --autoplay abort:2 >/dev/null &&
         test -s \$d/appdata/Dravo/Kelvorium/kvr-host.sqlite && rm -r \$d"
    check "man kvr-host" $as_user sh -c 'man -P cat kvr-host 2>/dev/null | grep -q "KVR-HOST(1)"'
    check "apt-get purge" $as_root apt-get purge -y -qq kelvorium
    check "nothing of the package left after the purge" \
        $as_root sh -c "! ls -d /usr/bin/kvr-* $libraries /usr/share/kelvorium 2>/dev/null"
    check "the user's data left after the purge" $as_user sh -c "test -s \"$database\""
}

# The mirror this machine's apt uses for its release, for debootstrap.
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Created-By: Packages' 2>/dev/null |
    awk -v suite="$codename" '$2 == suite { print $1; exit }')
mirror=${mirror:-http://deb.debian.org/debian/}

root=$(mktemp -d "${TMPDIR:-/tmp}/kelvorium-root.XXXXXX")
chmod 755 "$root" # the root's own "/", which its users must be able to enter
say "debootstrap --variant=minbase $codename from $mirror"
if debootstrap --variant=minbase "$codename" "$root" "$mirror" >"$out/debootstrap.log" 2>&1; then
    # The programs find themselves through /proc/self/exe; apt and dpkg want
    # a terminal device for their logs.
    mount -t proc proc "$root/proc"
    mkdir -p "$root/dev/pts"
    mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
    cp "$deb" "$root/tmp/"
    in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }
    in_root_user() {
        chroot --userspec=therapist:therapist "$root" env -i PATH=/usr/bin:/bin HOME=/home/therapist \
            LANG=C.UTF-8 KVR_SOUND=null "$@"
    }
    in_root useradd --create-home therapist
    in_root apt-get update -qq
    # man-db to read the page; apt-get pulls everything else the package names.
    in_root apt-get install -y -qq man-db >/dev/null
    in_root apt-get install -y -qq "/tmp/$(basename "$deb")" >"$out/install.log" 2>&1 ||
        { cat "$out/install.log" >&2; fail "apt-get install ./$(basename "$deb") in the fresh root"; }
    say "in the fresh root: a training, kvr-pack, kvr-content, man, purge"
    installed_checks in_root in_root_user
else
    say "debootstrap could not make a root (see $out/debootstrap.log: $(tail -n 1 "$out/debootstrap.log"))"
    say "installing and purging the package on this machine instead"
    user=kvr-package-test
    id "$user" >/dev/null 2>&1 || useradd --create-home "$user"
    apt-get install -y -qq "$deb" >"$out/install.log" 2>&1 || fail "apt-get install $deb"
    on_host_user() {
        runuser -u "$user" -- env -i PATH=/usr/bin:/bin HOME="$(getent passwd "$user" | cut -d: -f6)" \
            LANG=C.UTF-8 KVR_SOUND=null "$@"
    }
    installed_checks "" on_host_user
    userdel --remove "$user"
fi
say "$passed passed, 0 failed"
