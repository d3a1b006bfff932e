#!/usr/bin/env bash
# Runs a command as a client of a Wayland compositor of its own: weston with
# its desktop shell and the shell's panel, an output of WxH (default
# 1366x768), the pixman renderer (so that weston-screenshooter can read the
# output back; --debug lets it) and no idle screen lock. By default on its
# headless back end, which has no input device at all; with --seat on its X11
# back end inside an Xvfb of its own, whose keyboard and pointer give weston a
# seat that xdotool drives (DISPLAY is that Xvfb's), so keys and clicks reach
# the client through the compositor as a person's do. The compositor lives in
# a private runtime folder (mode 0700) and is stopped however the command
# ends; the command's exit status is the script's. Inside, WAYLAND_DISPLAY,
# XDG_RUNTIME_DIR and QT_QPA_PLATFORM=wayland are set, and KVR_WESTON_SIZE
# holds WxH.
# usage: with-weston.sh [--size WxH] [--seat] -- COMMAND [ARG...]
set -euo pipefail
size=1366x768
backend=headless
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    case $1 in
    --size) size=$2; shift 2 ;;
    --seat) backend=x11-in-xvfb; shift ;;
    --x11) backend=x11; shift ;; # inside the Xvfb that --seat starts
    *) break ;;
    esac
done
[ "${1:-}" = -- ] && shift
if [ $# -eq 0 ]; then
    echo "usage: with-weston.sh [--size WxH] [--seat] -- COMMAND [ARG...]" >&2
    exit 2
fi
if ! command -v weston >/dev/null; then
    echo "with-weston.sh: weston is not installed (scripts/install-deps.sh installs it)" >&2
    exit 2
fi
if [ "$backend" = x11-in-xvfb ]; then
    exec xvfb-run -a -s "-screen 0 ${size}x24" "$0" --size "$size" --x11 -- "$@"
fi

runtime=$(mktemp -d "${TMPDIR:-/tmp}/kvr-weston.XXXXXX")
chmod 0700 "$runtime"
socket=kvr-weston
weston_pid=
stop() {
    if [ -n "$weston_pid" ] && kill -0 "$weston_pid" 2>/dev/null; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
    fi
    rm -rf "$runtime"
}
trap stop EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# weston's own clients (the shell's panel, the on-screen keyboard) find it
# through the same runtime folder.
XDG_RUNTIME_DIR=$runtime weston --backend="$backend-backend.so" --use-pixman \
    --width="${size%x*}" --height="${size#*x}" --socket="$socket" --idle-time=0 --debug \
    --log="$runtime/weston.log" </dev/null >"$runtime/weston.out" 2>&1 &
weston_pid=$!

# Ready once the socket is there; the shell's panel comes a moment later.
for _ in $(seq 100); do
    if [ -S "$runtime/$socket" ]; then
        break
    fi
    if ! kill -0 "$weston_pid" 2>/dev/null; then
        echo "with-weston.sh: weston did not start:" >&2
        cat "$runtime/weston.log" "$runtime/weston.out" >&2 || true
        exit 2
    fi
    sleep 0.1
done
if [ ! -S "$runtime/$socket" ]; then
    echo "with-weston.sh: weston's socket did not appear in 10 s" >&2
    cat "$runtime/weston.log" >&2 || true
    exit 2
fi
sleep 1

status=0
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland KVR_WESTON_SIZE=$size \
    "$@" || status=$?
exit "$status"
