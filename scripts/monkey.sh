#!/usr/bin/env bash
# Monkey: one long training on the demo content, built with the sanitizers,
# under a storm of random keys (answers, arrows, Enter, Space, Pause, skip,
# tempo) and clicks anywhere on the window, at random moments, in a training
# of the longest time (60 minutes, about 100,000 events); at the storm's end
# the monkey presses Esc. Pass: no sanitizer report, the storm was not cut
# short by the training time, and the window closed from its end state
# (ShowExerForm returned 2) with one results record.
#
# usage: scripts/monkey.sh [short|long|N] [SEED]
#   short: 5,000 events (what the test command runs), long: 100,000, or N.
# Environment: KVR_SOAK_BUILD (default build-asan, preset asan) and
# KVR_DEMO_CONTAINER (default build/bin/kvr_Tavelkor.dat).
set -euo pipefail
cd "$(dirname "$0")/.."

. scripts/long-run.sh
events=$(long_run_size monkey 5000 100000 "${1:-short}")
seed=${2:-$$}
long_run_setup monkey kvr-host kvr_Tavelkor
cp "$build/bin/kvr-host" "$work/"
cp "$demo" "$work/kvr_Tavelkor.dat"

status=0
"$work/kvr-host" --headless --module "$build/bin/kvr_Tavelkor.so" --patient monkey \
    --autoplay "monkey:$events" --seed "$seed" --set ECzasTreningu=60 --set CkCzasReakcji=1 \
    --set UDNoElements=6 --results-json "$work/results.jsonl" >"$work/out.txt" 2>"$work/err.txt" || status=$?

fail() {
    echo "monkey ($events events, seed $seed): $*" >&2
    without_suppressions "$work/err.txt" | head -n 40 >&2
    exit 1
}
sanitizer_report "$work/err.txt" && fail "sanitizer report"
[ "$status" -eq 0 ] || fail "exit status $status"
[ "$(grep -c '"total"' "$work/results.jsonl" || true)" -eq 1 ] || fail "expected one results record"
grep -q '"modalResult":2' "$work/results.jsonl" || fail "the window did not close from its end state"
grep -q '"endedBeforeTime":1' "$work/results.jsonl" || fail "the training time ran out before the storm ended"
echo "monkey: $events events, seed $seed: $(cat "$work/out.txt")"
