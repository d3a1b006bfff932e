#!/usr/bin/env bash
# The throw-away PostgreSQL server ends whatever becomes of the run that
# started it: "stop" stops it and removes its folder and state file; and when
# the process that started it is killed outright (as CTest may be), the
# watcher stops it all the same. Also: its password files are its starter's
# alone, the server runs as nobody when started by root, and it can be paused
# and resumed on its port (a server gone away and back).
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

# alive PID: the process runs (one that ended and waits to be reaped does not).
alive() {
    local stat
    stat=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
    [[ "$stat" != Z* ]]
}

# gone PID DIR: within 30 s the process has ended and the folder is removed.
gone() {
    for _ in $(seq 1 300); do
        if ! alive "$1" && [ ! -e "$2" ]; then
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
alive "$pid" || fail "no server running after start"
for file in "$(value passfile "$work/a.state")" "$(value adminpassfile "$work/a.state")"; do
    [ "$(stat -c '%a %u' "$file")" = "600 $(id -u)" ] || fail "$file is not its starter's alone"
done
if [ "$(id -u)" -eq 0 ]; then
    [ "$(ps -o user= -p "$pid")" = nobody ] || fail "the server does not run as nobody"
fi
# Paused (a server gone away) and resumed on the same port.
ask() {
    local s=$work/a.state
    PGPASSFILE=$(value passfile "$s") "$(value bindir "$s")/psql" -X -A -t -w -h "$(value socket "$s")" \
        -p "$(value port "$s")" -U "$(value user "$s")" -d "$(value database "$s")" -c "SELECT 1" 2>&1
}
[ "$(ask)" = 1 ] || fail "the server does not answer: $(ask)"
"$server_script" pause "$work/a.state"
! alive "$pid" || fail "the server runs on after pause"
refusal=$(ask || true)
grep -q "No such file or directory" <<<"$refusal" || fail "a paused server answers: $refusal"
"$server_script" resume "$work/a.state"
[ "$(ask)" = 1 ] || fail "the resumed server does not answer: $(ask)"
pid=$(postmaster_of "$work/a.state")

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
echo "the server paused and resumed, stopped by stop, and stopped once its starter was killed"
