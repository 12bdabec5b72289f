#!/bin/bash
# Helpers for the load and kill runs: a kelvor-server of a build on 127.0.0.1 with a database,
# an outbox and a self-signed certificate in a work folder. Sourced, not run.

# start_server BUILD WORK PORT: starts it in the background; SERVER_PID holds its process id.
start_server() {
    local build=$1 work=$2 port=$3
    mkdir -p "$work/outbox"
    if [ ! -f "$work/cert.pem" ]; then
        openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj /CN=127.0.0.1 \
            -addext subjectAltName=IP:127.0.0.1 -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
    fi
    "$build/bin/kelvor-server" --listen "127.0.0.1:$port" --db "$work/server.db" --tls-cert "$work/cert.pem" \
        --tls-key "$work/key.pem" --outbox "$work/outbox" --reset-url "https://127.0.0.1:$port/reset_password.php" \
        --address-limits off >> "$work/server.log" 2>&1 &
    SERVER_PID=$!
    # Listening once the port takes a connection.
    for _ in $(seq 100); do
        if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            return 0
        fi
        sleep 0.1
    done
    echo "server did not start" >&2
    return 1
}
