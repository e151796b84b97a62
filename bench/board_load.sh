#!/usr/bin/env bash
# The club's board under the load of a big Field Day: twenty positions at
# 3,000 contacts an hour each (20 writers, each its own connection to a
# real redis-server, an XADD every 1.2 s apiece, 16.7 entries a second in
# all) and BROWSERS browsers (100 unless given) holding the page's event
# stream, for SECONDS seconds (30 unless given). Prints the entries the
# stream got a second, the board's CPU share of one core and its resident
# memory with no browser and with them all, and the time from each entry's
# XADD to its arrival in a browser's events (median and the slowest).
# Usage: bench/board_load.sh BUILD_DIR [BROWSERS] [SECONDS]
set -euo pipefail
BUILD="$(realpath "$1")"
BROWSERS="${2:-100}"
SECONDS_RUN="${3:-30}"
POSITIONS=20
PERIOD_US=1200000  # 3,000 an hour
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
[ -n "${BOARD_LOAD_DEBUG:-}" ] && set -x
port=$((20000 + RANDOM % 20000)) web=$((40000 + RANDOM % 20000))
redis-server --port "$port" --bind 127.0.0.1 --save "" --appendonly no >/dev/null 2>&1 &
pids+=($!)
sleep 0.5
"$BUILD/bin/dorva-board" --share "redis://127.0.0.1:$port/FD" --listen "127.0.0.1:$web" 2>"$work/board.log" &
board=$!
pids+=($board)
sleep 1
gone() { echo "the board has ended: $(cat "$work/board.log")" >&2; exit 1; }

ticks() { [ -e "/proc/$board/stat" ] || gone; awk '{ print $14 + $15 }' "/proc/$board/stat"; }
rss() { [ -e "/proc/$board/status" ] || gone; awk '/VmRSS/ { print $2 }' "/proc/$board/status"; }
hz="$(getconf CLK_TCK)"
now_us() { echo "${EPOCHREALTIME/./}"; }

# A writer: position P$1, an XADD every PERIOD_US on a clock of its own
# (a late one does not push the next ones later), the positions' first
# entries spread over the period. Each record's call is the time it was
# sent in milliseconds modulo 10^8 (as digits). No command is forked per
# entry, so the writers' own work does not slow them.
writer() {
  local p="$1" n=0 due now ms call record
  export TZ=UTC
  due=$(( $(now_us) + p * PERIOD_US / POSITIONS ))
  while :; do
    now="$(now_us)"
    if ((due > now)); then
      printf -v wait '%d.%06d' $(( (due - now) / 1000000 )) $(( (due - now) % 1000000 ))
      read -rt "$wait" <>"$work/never" || true
    fi
    due=$((due + PERIOD_US))
    n=$((n + 1))
    ms=$(( $(now_us) / 1000 ))
    call="W$((ms % 100000000))"
    printf -v record '%-18s%-12s%(%d %b %y)T%(%H%M)T%-7s%-5s%-32s' "1318$call" "$call" -1 -1 "20 Mtr" "CW" ""
    echo "XADD FD * station P$p record $n contact \"$record\" version 1"
  done
}
mkfifo "$work/never"
# Each writer ends when its redis-cli has gone (the next line it writes).
for ((p = 0; p < POSITIONS; p++)); do
  writer "$p" | redis-cli -p "$port" >/dev/null &
  pids+=($!)
done
sleep 3
before="$(ticks)"; sleep 10; idle_cpu=$(( ($(ticks) - before) * 1000 / hz / 10 ))
idle_rss="$(rss)"

for ((b = 1; b <= BROWSERS; b++)); do
  curl -sN "http://127.0.0.1:$web/events" >/dev/null &
  pids+=($!)
done
# One more browser whose events are timed: each contact on the page for the
# first time (its call tells when it was sent) against the clock on the
# arrival of the state that first holds it, taken as the line is read.
# The contacts of the first state came before this browser did.
declare -A seen
first=1
curl -sN "http://127.0.0.1:$web/events" | while IFS= read -r line; do
  case "$line" in data:*)
    arrived=$(( ${EPOCHREALTIME/./} / 1000 % 100000000 ))
    for sent in $(grep -o '"call":"W[0-9]*' <<<"$line" | cut -c10-); do
      [ -n "${seen[$sent]:-}" ] && continue
      seen[$sent]=1
      ((first)) || echo $((arrived - sent))
    done
    first=0
  esac
done >"$work/latency" &
pids+=($!)
sleep 3
length() { redis-cli -p "$port" XLEN FD; }
before="$(ticks)" entries="$(length)"
sleep "$SECONDS_RUN"
busy_cpu=$(( ($(ticks) - before) * 1000 / hz / SECONDS_RUN ))
rate=$(( ($(length) - entries) * 10 / SECONDS_RUN ))
busy_rss="$(rss)"
echo "stream: $((rate / 10)).$((rate % 10)) entries a second from $POSITIONS writers"
echo "board CPU: $((idle_cpu / 10)).$((idle_cpu % 10)) % of a core with no browser, $((busy_cpu / 10)).$((busy_cpu % 10)) % with $BROWSERS"
echo "board memory: $idle_rss kB with no browser, $busy_rss kB with $BROWSERS ($(( (busy_rss - idle_rss) / (BROWSERS > 0 ? BROWSERS : 1) )) kB each)"
sort -n "$work/latency" | awk '{ a[NR] = $1 } END { if (NR) printf "entry to browser: median %d ms, slowest %d ms, of %d contacts\n", a[int((NR + 1) / 2)], a[NR], NR }'
