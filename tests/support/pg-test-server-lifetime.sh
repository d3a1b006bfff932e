#!/usr/bin/env bash
# The throw-away PostgreSQL server ends whatever becomes of the run that
# started it: "stop" stops it and removes its folder and state file; and when
# the process that started it is killed outright (as CTest may be), the
# watcher stops it all the same. Also: its password files are its starter's
# alone, and the server runs as nobody when started by root.
# usage: pg-test-server-lifetime.sh PG-TEST-SERVER.SH
set -euo pipefail
server_script=$1
work=$(mktemp -d)
cleanup() {
    local state
    for state in "$work"/*.state; do
        if [ -f "$state" ]; then
            "$server_script" stop "$state"
        fi
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

value() { sed -n "s/^$1=//p" "$2"; }

postmaster_of() { # the server's pid from its data folder
    head -n 1 "$(value dir "$1")/server/data/postmaster.pid"
}

# gone PID DIR: within 30 s the process has ended and the folder is removed.
gone() {
    for _ in $(seq 1 300); do
        if ! kill -0 "$1" 2>/dev/null && [ ! -e "$2" ]; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Stopped by its cleanup.
"$server_script" start "$work/a.state" >/dev/null
pid=$(postmaster_of "$work/a.state")
dir=$(value dir "$work/a.state")
kill -0 "$pid" || fail "no server running after start"
for file in "$(value passfile "$work/a.state")" "$(value adminpassfile "$work/a.state")"; do
    [ "$(stat -c '%a %u' "$file")" = "600 $(id -u)" ] || fail "$file is not its starter's alone"
done
if [ "$(id -u)" -eq 0 ]; then
    [ "$(ps -o user= -p "$pid")" = nobody ] || fail "the server does not run as nobody"
fi
"$server_script" stop "$work/a.state"
gone "$pid" "$dir" || fail "the server or its folder outlived stop"
[ ! -e "$work/a.state" ] || fail "the state file outlived stop"

# Its starter killed: the watcher stops it.
# (the starter becomes the sleep, so that killing it leaves nothing behind)
bash -c '"$1" start "$2" >/dev/null && exec sleep 600' starter "$server_script" "$work/b.state" &
starter=$!
for _ in $(seq 1 300); do
    [ -f "$work/b.state" ] && break
    sleep 0.1
done
[ -f "$work/b.state" ] || fail "the server did not start"
pid=$(postmaster_of "$work/b.state")
dir=$(value dir "$work/b.state")
kill -KILL "$starter"
wait "$starter" 2>/dev/null || true
gone "$pid" "$dir" || fail "the server outlived the process that started it"
echo "the server stopped by stop and once its starter was killed"
