#!/usr/bin/env bash
# Builds and runs every benchmark and prints one Markdown table: each piece of
# work, our time, the floor it is compared with, the ratio and the goal.
#
#   bench/run.sh [RESULTS_DIR]
#
# The benchmarks are built with the `default` preset (build/). Each program's
# Google Benchmark JSON output and the launch measurements are kept in
# RESULTS_DIR (default build/bench-results), with the first content frame of
# kvr-host's first measured start (host-first-screen.png); the table goes to
# standard output and to RESULTS_DIR/table.md, progress to standard error.
#
# kvr-host's start is measured with bench/launch-measure.sh (or the script
# KVR_LAUNCH_MEASURE names) under its own Xvfb, beside the
# same measurement of a bare Qt window with one label.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
results=${1:-$root/build/bench-results}
launch_measure=${KVR_LAUNCH_MEASURE:-$root/bench/launch-measure.sh}
launch_runs=${KVR_LAUNCH_RUNS:-5}
bin=$root/build/bin

say() { echo "bench: $*" >&2; }

cd "$root"
scripts/install-deps.sh --bench
say "building with the default preset"
cmake --preset default >/dev/null
cmake --build --preset default -j2 --target \
    container_bench content_bench timer_bench picture_bench training_bench layout_bench exercise_bench \
    demo_bench report_bench host_window_bench studio_bench bare_window bench_table kvr-host kvr_Tavelkor \
    demo_content >/dev/null

mkdir -p "$results"
rm -f "$results"/*.json "$results"/*-launch.txt "$results"/*.png

# NAME ARGS...: one benchmark program, its JSON output kept as NAME.json.
run() {
    local name=$1
    shift
    say "running $name"
    "$bin/$name" --benchmark_format=json "$@" >"$results/$name.json"
}

# Repetitions for the programs that do not set their own; the content text's
# load, whose median wanders more than the others', gets more of them.
repeated=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true)
run container_bench "${repeated[@]}"
run content_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
run picture_bench "${repeated[@]}"
run layout_bench "${repeated[@]}"
run timer_bench "${repeated[@]}"
run training_bench
run exercise_bench
run demo_bench
run report_bench "${repeated[@]}"
run host_window_bench
run studio_bench "${repeated[@]}"

# kvr-host keeps its patients below $APPDATA: a scratch folder, so the
# measurement leaves nothing behind.
appdata=$(mktemp -d -t kvr-bench-appdata.XXXXXX)
trap 'rm -rf "$appdata"' EXIT
say "measuring the start of a bare Qt window"
"$launch_measure" --runs "$launch_runs" --warmup 1 --title '^bare-window$' -- "$bin/bare_window" \
    >"$results/bare-launch.txt" || say "the bare window's measurement failed (see $results/bare-launch.txt)"
say "measuring the start of kvr-host to its first exercise screen"
APPDATA=$appdata "$launch_measure" --runs "$launch_runs" --warmup 1 --shot "$results/host-first-screen.png" \
    -- "$bin/kvr-host" --autoplay correct >"$results/host-launch.txt" ||
    say "kvr-host's measurement failed (see $results/host-launch.txt)"

"$bin/bench_table" "$results" | tee "$results/table.md"
