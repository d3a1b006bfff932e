#!/usr/bin/env bash
# Keys a person presses reach the patient's screen with the key codes the
# module knows, through the desktop: xdotool presses them on the X server
# (an Xvfb), and under a Wayland compositor (with-weston.sh --seat) weston
# passes them on from its seat. The numeric pad's keys must stay the pad's.
# usage: DesktopKeys.sh DESKTOP_CHECK
set -euo pipefail
check=$1
out=$(mktemp)
pid=
finish() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -f "$out"
}
trap finish EXIT
"$check" keys >"$out" &
pid=$!
for _ in $(seq 100); do
    grep -q '^ready$' "$out" && break
    sleep 0.1
done
size=${KVR_WESTON_SIZE:-1024x768}
# The click gives the window the keyboard (weston activates on a click).
xdotool mousemove $((${size%x*} / 2)) $((${size#*x} / 2)) click 1
sleep 0.3
xdotool key --delay 60 Pause KP_Multiply KP_Add KP_Subtract KP_1 KP_Enter 1 Return Left Up Right Down space Escape
status=0
wait "$pid" || status=$?
pid=
got=$(grep -v '^ready$' "$out" | tr '\n' ' ')
# Pause, the pad's * + - 1 Enter, 1, Enter, the arrows, space, Esc.
expected="19 106 107 109 97 13 49 13 37 38 39 40 32 27 "
if [ "$status" -ne 0 ] || [ "$got" != "$expected" ]; then
    echo "DesktopKeys ($QT_QPA_PLATFORM): expected key codes $expected, got $got (status $status)" >&2
    exit 1
fi
echo "DesktopKeys ($QT_QPA_PLATFORM): $got"
