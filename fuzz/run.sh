#!/usr/bin/env bash
# Runs every libFuzzer target of the "fuzz" preset for SECONDS each (default
# 30), starting from its seeds in fuzz/corpus/<target>/, which stay as they
# are: what a run learns goes to build-fuzz/corpus/<target>/, and a crash
# leaves its input in build-fuzz/crashes/ and fails the run. Further arguments
# go to every target (e.g. -runs=10000000). Build first:
#   cmake --preset fuzz && cmake --build --preset fuzz --target fuzzers
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift $(($# > 0 ? 1 : 0))
out=build-fuzz
export QT_QPA_PLATFORM=offscreen KVR_SOUND=null
mkdir -p "$out/crashes"

status=0
for seeds in fuzz/corpus/*/; do
    target=$(basename "$seeds")
    options=()
    sanitizer=${ASAN_OPTIONS:-}
    case "$target" in
    # Each byte of a panel script is about one click or key: a few hundred
    # make a long session, and keep the inputs quick.
    # Qt keeps caches (fonts, text layouts, the panel's measured texts) that
    # grow for a while, so many inputs end with more blocks allocated than
    # freed; libFuzzer then scans the whole heap for a leak after each of
    # them, which took most of the run's time and never found one. Leaks
    # are still looked for when the run ends.
    # Qt is built without frame pointers: an allocation's stack unwound
    # through its frames is made of whatever lies on the stack, every one
    # new, and the address sanitizer keeps each for the rest of the run (the
    # memory that grew by hundreds of megabytes an hour). The allocating
    # call alone is kept; a report's own stack is unwound in full.
    panel_fuzz)
        options=(-max_len=256 -detect_leaks=0)
        sanitizer=malloc_context_size=1${sanitizer:+:$sanitizer}
        ;;
    esac
    mkdir -p "$out/corpus/$target"
    log="$out/$target.log"
    if ! ASAN_OPTIONS=$sanitizer "$out/bin/$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$out/crashes/$target-" "${options[@]}" "$@" \
        "$out/corpus/$target" "$seeds" > "$log" 2>&1; then
        echo "$target: FAILED, see $log and $out/crashes/" >&2
        status=1
    fi
    stat() { sed -n "s/^stat::$1: *//p" "$log"; }
    echo "$target: $(stat number_of_executed_units) inputs, $(stat average_exec_per_sec) a second," \
        "$(stat new_units_added) new inputs kept, at most $(stat peak_rss_mb) MB resident"
done
exit $status
