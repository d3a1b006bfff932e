#!/usr/bin/env bash
# One training of the demo content through kvr-host, as a user would start
# it: headless (offscreen, silent), in a real window under Xvfb, or under a
# Wayland compositor (weston, headless: tests/support/with-weston.sh), the two
# last also by touch alone ("-touch": real touch events, the mouse unticked,
# the touch screen ticked); the patient answers twelve tasks (most of them
# right) and presses Esc. Checks the results line and the training's two log
# entries, by touch that every answer was a tap, and keeps screenshots.
# Under Wayland also that the exercise window had the whole output at every
# state (its control dumps), and keeps the compositor's picture of a task.
# usage: HostOnDemo.sh KVR_HOST SCREENSHOT_DIR headless|window|wayland[-touch]
set -euo pipefail
host=$1
shots=$2
mode=$3
display=${mode%-touch}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export APPDATA="$work/appdata"
export KVR_SOUND=null
mkdir -p "$APPDATA" "$shots"

args=(--patient demo --autoplay abort:12 --seed 11
    --results-json "$work/results.jsonl" --screenshots "$work/shots")
if [ "$display" != "$mode" ]; then
    args+=(--input touch --set CkMysz=0 --set CkEkran=1)
fi
output=1366x768
if [ "$display" = headless ]; then
    "$host" --headless "${args[@]}"
elif [ "$display" = window ]; then
    xvfb-run -a -s "-screen 0 1024x768x24" "$host" --speed max "${args[@]}"
else
    # The compositor's picture is taken once the first task awaits its answer.
    "$(dirname "$0")/../support/with-weston.sh" --size "$output" -- bash -c '
        work=$1
        program=$2
        shift
        "$@" &
        host=$!
        for _ in $(seq 400); do
            ls "$work/dumps" 2>/dev/null | grep -q -- -stAnswer && break
            sleep 0.025
        done
        (cd "$work" && weston-screenshooter >/dev/null) || echo "no picture from the compositor" >&2
        wait "$host"
        # The therapist'"'"'s window on the patient trained, as it opens.
        "$program" --patient demo &
        host=$!
        sleep 3
        kill -0 "$host" || exit 1
        mkdir "$work/window"
        (cd "$work/window" && weston-screenshooter >/dev/null) || echo "no picture of the window" >&2
        kill "$host"
        wait "$host" || true' _ "$work" "$host" --speed max --dump-controls "$work/dumps" "${args[@]}"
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

if [ "$display" != "$mode" ]; then
    "$host" --export-answers demo "$work/answers.csv"
    answered=$(grep -c -E ',(right|wrong),' "$work/answers.csv" || true)
    tapped=$(grep -c -E ',(right|wrong),[0-9]*,[0-9]*,touch,[a-z]*.$' "$work/answers.csv" || true)
    [ "$answered" -gt 0 ] && [ "$answered" -eq "$tapped" ] ||
        fail "expected every answer by touch, $tapped of $answered: $(cat "$work/answers.csv")"
fi
if [ "$display" = wayland ]; then
    sizes=$(cat "$work"/dumps/*.json | grep -o '"client\(Width\|Height\)":[0-9]*' | sort | uniq -c)
    [ "$(grep -c . <<<"$sizes")" -eq 2 ] &&
        grep -q "\"clientWidth\":${output%x*}\$" <<<"$sizes" &&
        grep -q "\"clientHeight\":${output#*x}\$" <<<"$sizes" ||
        fail "the exercise window did not have the whole output $output at every state: $sizes"
    picture=$(ls "$work"/wayland-screenshot-*.png 2>/dev/null | head -n 1)
    [ -n "$picture" ] || fail "the compositor gave no picture of the training"
    cp "$picture" "$shots/kvr-host-$mode-desktop.png"
    picture=$(ls "$work"/window/wayland-screenshot-*.png 2>/dev/null | head -n 1)
    [ -n "$picture" ] || fail "the compositor gave no picture of the therapist's window"
    cp "$picture" "$shots/kvr-host-$mode-therapist-window.png"
fi
cp "$work/shots/main-window.png" "$shots/kvr-host-$mode-main-window.png"
answer=$(ls "$work/shots" | grep -- '-stAnswer\.png$' | head -n 1)
cp "$work/shots/$answer" "$shots/kvr-host-$mode-answer.png"
echo "HostOnDemo ($mode): $total answers, $correct correct; screenshots in $shots"
