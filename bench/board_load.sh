#!/usr/bin/env bash
# The club's board under the load of a big Field Day: twenty positions at
# 3,000 contacts an hour each (an entry every 60 ms in all) added to a real
# redis-server, and BROWSERS browsers (100 unless given) holding the page's
# event stream, for SECONDS seconds (30 unless given). Prints the board's CPU
# share of one core and its resident memory with no browser and with them
# all, and the time from an entry's XADD to its arrival in a browser's
# events (median and the slowest).
# Usage: bench/board_load.sh BUILD_DIR [BROWSERS] [SECONDS]
set -euo pipefail
BUILD="$(realpath "$1")"
BROWSERS="${2:-100}"
SECONDS_RUN="${3:-30}"
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
port=$((20000 + RANDOM % 20000)) web=$((40000 + RANDOM % 20000))
redis-server --port "$port" --bind 127.0.0.1 --save "" --appendonly no >/dev/null 2>&1 &
pids+=($!)
sleep 0.5
"$BUILD/bin/dorva-board" --share "redis://127.0.0.1:$port/FD" --listen "127.0.0.1:$web" 2>/dev/null &
board=$!
pids+=($board)
sleep 1

ticks() { awk '{ print $14 + $15 }' "/proc/$board/stat"; }
rss() { awk '/VmRSS/ { print $2 }' "/proc/$board/status"; }
hz="$(getconf CLK_TCK)"

# The writers: one redis-cli fed an XADD every 60 ms, each record's call
# the time it was sent in milliseconds modulo 10^8 (as digits).
writer() {
  local n=0 now call record
  while :; do
    n=$((n + 1))
    now="$(date +%s%3N)"
    call="W$((now % 100000000))"
    printf -v record '%-18s%-12s%-9s%-4s%-7s%-5s%-32s' "1318$call" "$call" "$(date -u '+%d %b %y')" "$(date -u +%H%M)" "20 Mtr" "CW" ""
    echo "XADD FD * station P$((n % 20)) record $n contact \"$record\" version 1"
    sleep 0.06
  done
}
# The writer ends when its redis-cli has gone (the next line it writes).
writer | redis-cli -p "$port" >/dev/null &
pids+=($!)
sleep 3
before="$(ticks)"; sleep 10; idle_cpu=$(( ($(ticks) - before) * 1000 / hz / 10 ))
idle_rss="$(rss)"

for ((b = 1; b <= BROWSERS; b++)); do
  curl -sN "http://127.0.0.1:$web/events" >/dev/null &
  pids+=($!)
done
# One more browser whose events are timed: the newest contact sent that a
# state holds (its call tells when it was sent) against the clock on its
# arrival.
curl -sN "http://127.0.0.1:$web/events" | while IFS= read -r line; do
  case "$line" in data:*)
    sent="$(grep -o '"call":"W[0-9]*' <<<"$line" | tr -dc '0-9\n' | sort -n | tail -1)"
    [ -n "$sent" ] && echo $(( $(date +%s%3N) % 100000000 - sent ))
  esac
done >"$work/latency" &
pids+=($!)
sleep 3
before="$(ticks)"; sleep "$SECONDS_RUN"; busy_cpu=$(( ($(ticks) - before) * 1000 / hz / SECONDS_RUN ))
busy_rss="$(rss)"
echo "board CPU: $((idle_cpu / 10)).$((idle_cpu % 10)) % of a core with no browser, $((busy_cpu / 10)).$((busy_cpu % 10)) % with $BROWSERS"
echo "board memory: $idle_rss kB with no browser, $busy_rss kB with $BROWSERS ($(( (busy_rss - idle_rss) / BROWSERS )) kB each)"
sort -n "$work/latency" | awk '{ a[NR] = $1 } END { if (NR) printf "entry to browser: median %d ms, slowest %d ms, of %d states\n", a[int((NR + 1) / 2)], a[NR], NR }'
