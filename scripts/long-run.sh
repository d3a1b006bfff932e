# The part soak.sh and monkey.sh share, sourced by both: the sanitizer build
# of what they run, the demo container, a work folder removed at the end and
# the sanitizers' options.
#
# long_run_size NAME SHORT LONG ARG: SHORT for "short", LONG for "long", or
# the number ARG; a usage message and exit 2 for anything else.
long_run_size() {
    case "$4" in
    short) echo "$2" ;;
    long) echo "$3" ;;
    *[!0-9]* | "")
        echo "usage: scripts/$1.sh [short|long|N] [SEED]" >&2
        exit 2
        ;;
    *) echo "$4" ;;
    esac
}

# long_run_setup NAME TARGET...: builds TARGET... in the asan preset (unless
# KVR_SOAK_BUILD names another build folder), checks the demo container
# (KVR_DEMO_CONTAINER, default build/bin/kvr_Tavelkor.dat), and sets build,
# demo, work and APPDATA (build as a full path).
long_run_setup() {
    local name=$1
    shift
    build=${KVR_SOAK_BUILD:-build-asan}
    demo=${KVR_DEMO_CONTAINER:-build/bin/kvr_Tavelkor.dat}
    if [ "$build" = build-asan ]; then
        cmake --preset asan >/dev/null
        cmake --build --preset asan -j "$(nproc)" --target "$@" | grep -v '^\[' || true
    fi
    build=$(realpath "$build")
    [ -f "$demo" ] || { echo "$name: no demo container at $demo (build the default preset first)" >&2; exit 2; }
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    export APPDATA="$work/appdata"
    mkdir -p "$APPDATA"
    # intercept_tls_get_addr=0: this toolchain's sanitizer runtime can mistake
    # a dynamic TLS block for an old glibc header, and its leak tracer then
    # crashes at exit without any leak to report.
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:exitcode=86:intercept_tls_get_addr=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=87"
}

# A sanitizer's report in FILE (standard error of a run).
sanitizer_report() {
    grep -q "Sanitizer\|runtime error:" "$1"
}

# FILE without the leak checker's list of suppressions.
without_suppressions() {
    grep -v '^ \|^---\|^Suppressions' "$1"
}
