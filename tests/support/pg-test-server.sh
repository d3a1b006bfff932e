#!/usr/bin/env bash
# A throw-away PostgreSQL server for the tests and the benchmarks: a cluster
# made with initdb in a fresh temporary folder, run by an unprivileged user
# (nobody, when this runs as root: initdb refuses root; else the user running
# it), listening on a Unix socket in that folder and on 127.0.0.1 at a free
# port, the latter with TLS only (a certificate for "localhost" signed by a
# certificate authority made for this server alone). Every connection needs a
# password (scram-sha-256): the tests' role's password is only in a password
# file, readable by the one who started the server.
#
# usage: pg-test-server.sh start STATE   starts a server, describes it in STATE
#        pg-test-server.sh stop STATE    stops the server STATE describes and
#                                        removes its folder and STATE
#        pg-test-server.sh pause STATE   stops that server, keeping everything
#                                        (a server gone away, for a test)
#        pg-test-server.sh resume STATE  starts it again, on the same port
#
# STATE holds KEY=VALUE lines (no secrets; the passwords are in the files it
# names): dir, socket, port, host (the name the certificate is for), database,
# user, passfile, ca (the authority that signed the server's certificate),
# otherca (one that did not), admin, adminpassfile, owner, bindir.
#
# The server is stopped and its folder removed whatever becomes of the tests:
# by "stop" (CTest's cleanup fixture), else by a watcher that stops it once the
# process that started it (CTest) is gone, killed or not. A STATE left by an
# earlier run is stopped first.
set -euo pipefail

command=${1:?usage: pg-test-server.sh start|stop|pause|resume STATE}
state=${2:?usage: pg-test-server.sh start|stop|pause|resume STATE}

value() { # value KEY FILE: a line KEY=... of FILE
    sed -n "s/^$1=//p" "$2" | head -n 1
}

as_owner() { # as_owner OWNER COMMAND...: the command as the server's user
    local owner=$1
    shift
    if [ "$(id -u)" -eq 0 ] && [ "$owner" != root ]; then
        runuser -u "$owner" -- "$@"
    else
        "$@"
    fi
}

# Stops the server in DIR (fast, then at once) and removes DIR.
stop_server() { # stop_server DIR OWNER BINDIR
    local dir=$1 owner=$2 bindir=$3
    [ -d "$dir" ] || return 0
    local data="$dir/server/data" pid=""
    if [ -f "$data/postmaster.pid" ]; then
        pid=$(head -n 1 "$data/postmaster.pid")
        as_owner "$owner" "$bindir/pg_ctl" -D "$data" -m fast -w -t 20 stop >/dev/null 2>&1 ||
            as_owner "$owner" "$bindir/pg_ctl" -D "$data" -m immediate -w -t 20 stop >/dev/null 2>&1 ||
            true
    fi
    # Never a server left without its folder.
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid" 2>/dev/null || true
    fi
    rm -rf "$dir"
}

stop_state() { # stop_state STATE
    [ -f "$1" ] || return 0
    stop_server "$(value dir "$1")" "$(value owner "$1")" "$(value bindir "$1")"
    rm -f "$1"
}

case "$command" in
stop)
    stop_state "$state"
    exit 0
    ;;
pause | resume)
    [ -f "$state" ] || {
        echo "pg-test-server: no server described in $state" >&2
        exit 1
    }
    if [ "$command" = pause ]; then
        as_owner "$(value owner "$state")" "$(value bindir "$state")/pg_ctl" -D "$(value dir "$state")/server/data" \
            -m fast -w -t 20 stop >/dev/null
    else
        as_owner "$(value owner "$state")" "$(value bindir "$state")/pg_ctl" -D "$(value dir "$state")/server/data" \
            -l "$(value dir "$state")/server/server.log" -w -t 30 -o "-p $(value port "$state")" start >/dev/null
    fi
    exit 0
    ;;
watch) # watch STATE PID DIR OWNER BINDIR: stops the server once PID is gone
    pid=$3 dir=$4 owner=$5 bindir=$6
    while [ -d "$dir" ] && kill -0 "$pid" 2>/dev/null; do
        sleep 1
    done
    stop_server "$dir" "$owner" "$bindir"
    if [ -f "$state" ] && [ "$(value dir "$state")" = "$dir" ]; then
        rm -f "$state"
    fi
    exit 0
    ;;
start) ;;
*)
    echo "usage: pg-test-server.sh start|stop|pause|resume STATE" >&2
    exit 2
    ;;
esac

stop_state "$state"

bindir=$(printf "%s\n" /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ]; then
    echo "pg-test-server: PostgreSQL's server is not installed (scripts/install-deps.sh installs it)" >&2
    exit 1
fi
owner=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
    owner=nobody
fi

# Below /tmp when root: the server's user must pass through every folder above
# its own, which a root's TMPDIR may not let it.
base=${TMPDIR:-/tmp}
if [ "$owner" != "$(id -un)" ]; then
    base=/tmp
fi
dir=$(mktemp -d "$base/kvr-pg-XXXXXX")
started=0
trap '[ "$started" = 1 ] || stop_server "$dir" "$owner" "$bindir"' EXIT
server="$dir/server"
client="$dir/client"
mkdir -m 0700 "$server" "$client"
chmod 0711 "$dir"

# The certificates: an authority of this server alone signs one for
# "localhost" (and no address, so that a connection to 127.0.0.1 with
# verify-full is refused for the name); another authority signs nothing.
ec=(-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)
openssl req -x509 "${ec[@]}" -keyout "$client/ca.key" -out "$client/ca.crt" -days 2 \
    -subj "/CN=kvr test authority" -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
openssl req -x509 "${ec[@]}" -keyout "$client/other-ca.key" -out "$client/other-ca.crt" -days 2 \
    -subj "/CN=kvr other authority" -addext "basicConstraints=critical,CA:TRUE" 2>/dev/null
openssl req "${ec[@]}" -keyout "$server/server.key" -out "$client/server.csr" -subj "/CN=localhost" 2>/dev/null
printf 'subjectAltName=DNS:localhost\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' >"$client/server.ext"
openssl x509 -req -in "$client/server.csr" -CA "$client/ca.crt" -CAkey "$client/ca.key" -CAcreateserial \
    -days 2 -extfile "$client/server.ext" -out "$server/server.crt" 2>/dev/null
rm -f "$client/ca.key" "$client/other-ca.key" "$client/server.csr" "$client/server.ext" "$client"/*.srl

# Passwords: random, each only in a password file of the one who started the
# server (and the superuser's, for initdb, for a moment in the server's folder).
admin_password=$(openssl rand -hex 24)
user_password=$(openssl rand -hex 24)
(
    umask 077
    printf '%s\n' "$admin_password" >"$server/admin.pw"
    printf '*:*:*:kvr_admin:%s\n' "$admin_password" >"$client/admin.pgpass"
    printf '*:*:*:kvr_test:%s\n' "$user_password" >"$client/kvr_test.pgpass"
)
chmod 0600 "$server/server.key"
if [ "$owner" != "$(id -un)" ]; then
    chown -R "$owner" "$server"
    chown "$owner" "$dir"
fi

as_owner "$owner" "$bindir/initdb" -D "$server/data" -U kvr_admin --pwfile="$server/admin.pw" \
    -A scram-sha-256 -E UTF8 --locale=C.UTF-8 --no-sync >"$dir/initdb.log" 2>&1 || {
    cat "$dir/initdb.log" >&2
    exit 1
}
rm -f "$server/admin.pw"

cat >"$server/data/pg_hba.conf" <<'EOF'
# Every connection with a password; over TCP only with TLS.
local   all all                scram-sha-256
hostssl all all 127.0.0.1/32   scram-sha-256
EOF
cat >>"$server/data/postgresql.conf" <<EOF
listen_addresses = '127.0.0.1'
unix_socket_directories = '$dir'
ssl = on
ssl_cert_file = '$server/server.crt'
ssl_key_file = '$server/server.key'
password_encryption = 'scram-sha-256'
fsync = off
synchronous_commit = off
full_page_writes = off
max_connections = 200
EOF

# A free port: one tried at random, another when it is taken.
port=""
for _ in $(seq 1 20); do
    candidate=$((20000 + RANDOM % 40000))
    if as_owner "$owner" "$bindir/pg_ctl" -D "$server/data" -l "$server/server.log" -w -t 30 \
        -o "-p $candidate" start >/dev/null 2>&1; then
        port=$candidate
        break
    fi
    if ! grep -q "could not bind\|could not create listen socket\|Address already in use" "$server/server.log" 2>/dev/null; then
        cat "$server/server.log" >&2 || true
        exit 1
    fi
done
if [ -z "$port" ]; then
    echo "pg-test-server: no free port found" >&2
    exit 1
fi

# The tests' role, which may make databases of its own, and its database.
PGPASSFILE="$client/admin.pgpass" "$bindir/psql" -X -q -v ON_ERROR_STOP=1 -h "$dir" -p "$port" \
    -U kvr_admin -d postgres >/dev/null <<EOF
CREATE ROLE kvr_test LOGIN CREATEDB PASSWORD '$user_password';
CREATE DATABASE kvr_test OWNER kvr_test;
EOF

cat >"$state.new" <<EOF
dir=$dir
socket=$dir
port=$port
host=localhost
database=kvr_test
user=kvr_test
passfile=$client/kvr_test.pgpass
ca=$client/ca.crt
otherca=$client/other-ca.crt
admin=kvr_admin
adminpassfile=$client/admin.pgpass
owner=$owner
bindir=$bindir
EOF
mv "$state.new" "$state"
started=1

# Stopped once the one who started it (CTest) is gone, should its cleanup never run.
setsid "$0" watch "$state" "$PPID" "$dir" "$owner" "$bindir" </dev/null >/dev/null 2>&1 &
echo "pg-test-server: PostgreSQL $("$bindir/postgres" --version | awk '{print $3}') on $dir and 127.0.0.1:$port"
