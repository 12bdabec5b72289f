#!/usr/bin/env bash
# The game's processor use at rest in a real window. Starts the game under Xvfb at the given size
# (1280x720 unless given), lets the main menu settle and measures it, clicks Local Game, then Start
# Game on the local game's setup screen with its default choices, lets the table settle on the
# player's first decision (the set-up placement: nothing moves, the table waits) and measures it. A
# measurement reads the process's CPU time (utime + stime of /proc/PID/stat, all threads, in clock
# ticks) before and after a span of wall time and prints the share of one core it used.
# Usage: bench/idle-cpu.sh [kelvor binary] [seconds to settle] [seconds to measure] [WIDTHxHEIGHT]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
binary=${1:-$root/build/dev/bin/kelvor}
settle=${2:-15}
span=${3:-10}
size=${4:-1280x720}
width=${size%x*}
height=${size#*x}

if [[ -z "${KELVOR_IDLE_INNER:-}" ]]; then
  export KELVOR_IDLE_INNER=1
  exec xvfb-run -a -s "-screen 0 ${size}x24" "$0" "$binary" "$settle" "$span" "$size"
fi

data=$(mktemp -d)
"$binary" --data-dir "$data" --size "$size" >"$data/out.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$data"' EXIT

ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
measure() {
  local name=$1 before after hz threads
  hz=$(getconf CLK_TCK)
  before=$(ticks)
  sleep "$span"
  after=$(ticks)
  threads=$(awk '/^Threads:/ { print $2 }' "/proc/$pid/status")
  awk -v n="$name" -v b="$before" -v a="$after" -v hz="$hz" -v s="$span" -v t="$threads" -v z="$size" \
    'BEGIN { printf "%s at %s: %.1f%% of a core over %d s (%d ticks at %d Hz), %d threads\n", n, z, 100 * (a - b) / hz / s, s, a - b, hz, t }'
}
# Clicks the point (x, y) of the 1280x720 layout: the screens scale with the window's height, so a
# 16:9 window has every button at the same share of its size.
click() {
  xdotool mousemove --window "$window" $(($1 * width / 1280)) $(($2 * height / 720)) click 1
}

window=$(xdotool search --sync --name Kelvor | head -n 1)
sleep "$settle"
measure "main menu at rest"
# Local Game on the main menu, then Start Game on the setup screen.
click 640 238
sleep 5
click 1140 663
sleep "$settle"
measure "table at rest"
grep -m 1 "SdlWindow: SDL renderer" "$data/out.log" || true
echo "threads by name:" $(cat /proc/"$pid"/task/*/comm | sort | uniq -c | sort -rn | awk '{ printf "%s x%s, ", $2, $1 }')
