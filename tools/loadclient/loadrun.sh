#!/bin/bash
# loadrun.sh BUILD WORK PORT [loadclient options...]: one load run against a server on the database
# in WORK (made when missing; an earlier run's accounts spare the run their creation), with the
# server's resident memory and database log size sampled every 5 s into WORK/samples.txt.
set -u
build=$1 work=$2 port=$3
shift 3
here=$(dirname "$0")
. "$here/serve.sh"
mkdir -p "$work"
rm -f "$work/samples.txt"
start_server "$build" "$work" "$port" || exit 1
(
    while kill -0 "$SERVER_PID" 2>/dev/null; do
        rss=$(awk '/VmRSS/ { print $2 }' "/proc/$SERVER_PID/status" 2>/dev/null)
        wal=$(stat -c %s "$work/server.db-wal" 2>/dev/null || echo 0)
        echo "$(date +%s) rss_kib=$rss wal_bytes=$wal load=$(cut -d' ' -f1 /proc/loadavg)"
        sleep 5
    done
) > "$work/samples.txt" &
sampler=$!
"$build/bin/loadclient" --port "$port" --trust "$work/cert.pem" --outbox "$work/outbox" "$@" > "$work/loadclient.txt" 2> "$work/loadclient.err"
status=$?
kill -TERM "$SERVER_PID"
wait "$SERVER_PID" 2>/dev/null
kill "$sampler" 2>/dev/null
tail -n 1 "$work/loadclient.txt"
awk '{ split($2, r, "="); split($3, w, "="); if (r[2] > rss) rss = r[2]; if (w[2] > wal) wal = w[2] }
     END { print "largest resident memory " rss " KiB, largest database log " wal " bytes" }' "$work/samples.txt"
exit $status
