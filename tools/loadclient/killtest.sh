#!/bin/bash
# killtest.sh BUILD WORK PORT [ROUNDS]: kills the server with SIGKILL at a random moment of each of
# ROUNDS (20) load runs of the same players; after every kill the database must pass
# "PRAGMA integrity_check", hold every move a client had acknowledged, and serve every running
# game (of this round and all before) again after a restart.
set -u
build=$1 work=$2 port=$3 rounds=${4:-20}
here=$(dirname "$0")
. "$here/serve.sh"
rm -rf "$work" && mkdir -p "$work"
clients=100
failures=0
loadclient() {
    "$build/bin/loadclient" --port "$port" --trust "$work/cert.pem" --outbox "$work/outbox" "$@"
}
for round in $(seq "$rounds"); do
    start_server "$build" "$work" "$port" || exit 1
    "$build/bin/loadclient" --port "$port" --trust "$work/cert.pem" --outbox "$work/outbox" --clients "$clients" \
        --think-ms 20 --seconds 120 --ack-log "$work/acks.txt" >> "$work/loadclient.txt" 2>> "$work/loadclient.err" &
    players=$!
    # From the logins to well into the play.
    pause=$((5 + RANDOM % 50))
    sleep "$pause"
    kill -KILL "$SERVER_PID"
    wait "$SERVER_PID" 2>/dev/null
    kill -TERM "$players" 2>/dev/null
    wait "$players" 2>/dev/null
    integrity=$(sqlite3 "$work/server.db" "PRAGMA integrity_check")
    lost=$(python3 - "$work/server.db" "$work/acks.txt" <<'PY'
import collections, sqlite3, sys
acked = collections.Counter()
try:
    for line in open(sys.argv[2]):
        game, seat = line.split()
        acked[(int(game), int(seat))] += 1
except FileNotFoundError:
    pass
stored = dict(((g, s), n) for g, s, n in sqlite3.connect(sys.argv[1]).execute(
    "SELECT game, seat, COUNT(*) FROM moves GROUP BY game, seat"))
print(sum(max(0, n - stored.get(key, 0)) for key, n in acked.items()), sum(acked.values()))
PY
)
    start_server "$build" "$work" "$port" || exit 1
    loadclient --clients "$clients" --resume-all on > "$work/resume.txt" 2>> "$work/loadclient.err"
    resumable=$?
    resumed=$(tail -n 1 "$work/resume.txt")
    kill -TERM "$SERVER_PID"
    wait "$SERVER_PID" 2>/dev/null
    echo "round $round: killed after ${pause} s; integrity $integrity; acknowledged moves lost/total: $lost; $resumed"
    if [ "$integrity" != "ok" ] || [ "${lost%% *}" != "0" ] || [ "$resumable" != 0 ]; then
        failures=$((failures + 1))
    fi
done
echo "rounds failed: $failures of $rounds"
[ "$failures" = 0 ]
