#!/usr/bin/env bash
# One training of the demo content through kvr-host, as a user would start
# it: headless (offscreen, silent) or in a real window under Xvfb, there also
# by touch alone (real touch events, the mouse unticked, the touch screen
# ticked); the patient answers twelve tasks (most of them right) and presses
# Esc. Checks the results line and the training's two log entries (and, by
# touch, that every answer was a tap), and keeps screenshots.
# usage: HostOnDemo.sh KVR_HOST SCREENSHOT_DIR headless|window|touch
set -euo pipefail
host=$1
shots=$2
mode=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export APPDATA="$work/appdata"
export KVR_SOUND=null
mkdir -p "$APPDATA" "$shots"

args=(--patient demo --autoplay abort:12 --seed 11
    --results-json "$work/results.jsonl" --screenshots "$work/shots")
if [ "$mode" = headless ]; then
    "$host" --headless "${args[@]}"
elif [ "$mode" = touch ]; then
    xvfb-run -a -s "-screen 0 1024x768x24" "$host" --speed max --input touch \
        --set CkMysz=0 --set CkEkran=1 "${args[@]}"
else
    xvfb-run -a -s "-screen 0 1024x768x24" "$host" --speed max "${args[@]}"
fi

fail() {
    echo "HostOnDemo ($mode): $*" >&2
    exit 1
}
[ "$(wc -l <"$work/results.jsonl")" -eq 1 ] || fail "expected one results line"
line=$(cat "$work/results.jsonl")
grep -q '"modalResult":2' <<<"$line" || fail "the training did not end normally: $line"
total=$(grep -o '"total":[0-9]*' <<<"$line" | cut -d: -f2)
correct=$(grep -o '"correct":[0-9]*' <<<"$line" | cut -d: -f2)
[ "$total" -gt 0 ] && [ "$correct" -gt 0 ] || fail "no answers counted: $line"
log=$(cat "$APPDATA"/Dravo/Kelvorium/Log/kvr_Tavelkor/*.log)
[ "$(grep -c 'Ustawienia: LevelStart=' <<<"$log")" -eq 1 ] || fail "expected one settings entry in the log"
[ "$(grep -c 'cie: Ekranow=' <<<"$log")" -eq 1 ] || fail "expected one closing entry in the log"

if [ "$mode" = touch ]; then
    "$host" --export-answers demo "$work/answers.csv"
    answered=$(grep -c -E ',(right|wrong),' "$work/answers.csv" || true)
    tapped=$(grep -c -E ',(right|wrong),[0-9]*,[0-9]*,touch.$' "$work/answers.csv" || true)
    [ "$answered" -gt 0 ] && [ "$answered" -eq "$tapped" ] ||
        fail "expected every answer by touch, $tapped of $answered: $(cat "$work/answers.csv")"
fi

cp "$work/shots/main-window.png" "$shots/kvr-host-$mode-main-window.png"
answer=$(ls "$work/shots" | grep -- '-stAnswer\.png$' | head -n 1)
cp "$work/shots/$answer" "$shots/kvr-host-$mode-answer.png"
echo "HostOnDemo ($mode): $total answers, $correct correct; screenshots in $shots"
