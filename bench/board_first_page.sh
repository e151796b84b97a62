#!/usr/bin/env bash
# A board started on a long stream: ENTRIES entries (100,000 unless given;
# twenty positions' records, one a minute in turn) put into a real
# redis-server first, then the board started. Prints how long after its
# start the board served its page, how long until the page's state showed
# figures (the entries read so far), and how long until it held the whole
# stream (the state's link "up" and every contact counted), as the best and
# the slowest of RUNS starts (3 unless given).
# Usage: bench/board_first_page.sh BUILD_DIR [ENTRIES] [RUNS]
set -euo pipefail
BUILD="$(realpath "$1")"
ENTRIES="${2:-100000}"
RUNS="${3:-3}"
POSITIONS=20
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
port=$((20000 + RANDOM % 20000))
redis-server --port "$port" --bind 127.0.0.1 --save "" --appendonly no >/dev/null 2>&1 &
pids+=($!)
sleep 0.5

# The entries in the server's own protocol, for redis-cli --pipe.
awk -v n="$ENTRIES" -v positions="$POSITIONS" 'function bulk(s) { printf "$%d\r\n%s\r\n", length(s), s }
  BEGIN {
    for (k = 0; k < n; k++) {
      p = k % positions; r = int(k / positions) + 1; minute = int(k / 50)
      call = sprintf("K%dA%d", p, r)
      time = sprintf("%02d%02d", int(minute / 60) % 24, minute % 60)
      contact = sprintf("%-18s%-12s%-9s%-4s%-7s%-5s%-32s", "1318" call, call, "26 Jun 27", time, "20 Mtr", (r % 2 ? "CW" : "VOICE"), "")
      printf "*11\r\n"; bulk("XADD"); bulk("FD"); bulk("*"); bulk("station"); bulk("P" p)
      bulk("record"); bulk(r); bulk("contact"); bulk(contact); bulk("version"); bulk("1")
    }
  }' >"$work/entries"
redis-cli -p "$port" --pipe <"$work/entries" >/dev/null
echo "stream: $(redis-cli -p "$port" XLEN FD) entries"

ms() { echo $(( ${EPOCHREALTIME/./} / 1000 )); }
served=() figures=() whole=()
for ((run = 1; run <= RUNS; run++)); do
  web=$((40000 + RANDOM % 20000))
  start="$(ms)"
  "$BUILD/bin/dorva-board" --share "redis://127.0.0.1:$port/FD" --listen "127.0.0.1:$web" 2>/dev/null &
  board=$!
  page="" shown=""
  while :; do
    kill -0 "$board" 2>/dev/null || { echo "the board ended (its port taken?)" >&2; exit 1; }
    if [ -z "$page" ] && curl -sf "http://127.0.0.1:$web/" >/dev/null 2>&1; then page=$(( $(ms) - start )); fi
    if [ -n "$page" ]; then
      state="$(curl -sf "http://127.0.0.1:$web/state" || true)"
      last_state="$state"
      case "$state" in *'"contacts":0,'*|'') ;; *) [ -n "$shown" ] || shown=$(( $(ms) - start )) ;; esac
      case "$state" in *'"state":"up"'*'"contacts":'"$ENTRIES"','*) break ;; esac
    fi
    (( $(ms) - start < 30000 )) || { echo "the board did not read the stream within 30 s: ${last_state:0:300}" >&2; exit 1; }
    sleep 0.01
  done
  whole+=($(( $(ms) - start )))
  served+=("$page")
  figures+=("$shown")
  kill "$board"; wait "$board" 2>/dev/null || true
done
best() { printf '%s\n' "$@" | sort -n | head -1; }
worst() { printf '%s\n' "$@" | sort -n | tail -1; }
echo "page served: $(best "${served[@]}") ms after the start (slowest $(worst "${served[@]}") ms)"
echo "first figures on the page: $(best "${figures[@]}") ms after the start (slowest $(worst "${figures[@]}") ms)"
echo "whole stream on the page: $(best "${whole[@]}") ms after the start (slowest $(worst "${whole[@]}") ms)"
