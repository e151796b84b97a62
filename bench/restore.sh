#!/usr/bin/env bash
# Times the logger's restoration of a long Field Day log as a whole program
# in tmux at 80 x 25: from the key that starts the reading to the check-off
# page that follows it, seen by polling the pane. Each run starts a fresh
# logger on the same data directory, whose files stay in the page cache.
# Usage: bench/restore.sh [BUILD_DIR] [CONTACTS] [RUNS] [LOGGER...]
#   (default: build, 999999 contacts, 5 runs, BUILD_DIR/bin/logger); with
#   several loggers, each run times them in turn on the same log, and the
#   median of each is printed last.
source "$(dirname "$0")/../tests/e2e/tmux_lib.sh"
source "$(dirname "$0")/../tests/e2e/logger_steps.sh"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath "${1:-$root/build}")"
contacts="${2:-999999}"
runs="${3:-5}"
DATA="$E2E_HOME/long"
mkdir -p "$DATA"
"$build/bin/long_log" "$DATA" "$contacts"
cat "$DATA"/* >/dev/null
shift $(($# < 3 ? $# : 3))
loggers=("$@")
[ ${#loggers[@]} -gt 0 ] || loggers=("$build/bin/logger")
declare -A times
for ((run = 1; run <= runs; run++)); do
for logger in "${loggers[@]}"; do
  logger_through_directory "$logger" "$DATA"
  wait_for "DATA RESTORATION"
  keys y
  wait_for "must include files DORVA-1.DTA and DORVA-2.DTA"
  start=$(date +%s%N)
  keys Enter
  until shows "CHECK OFF LIST"; do :; done
  end=$(date +%s%N)
  ms=$(( (end - start) / 1000000 ))
  echo "run $run, $logger: $ms ms"
  times[$logger]+="$ms "
  tmux -L "$E2E_SOCKET" kill-server 2>/dev/null || true
done
done
for logger in "${loggers[@]}"; do
  echo "median, $logger: $(echo ${times[$logger]} | tr ' ' '\n' | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }') ms"
done
