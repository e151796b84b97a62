#!/usr/bin/env bash
# Times the logger's restoration of a long Field Day log as a whole program
# in tmux at 80 x 25: from the key that starts the reading to the check-off
# page that follows it, seen by polling the pane. Each run starts a fresh
# logger on the same data directory, whose files stay in the page cache.
# Usage: bench/restore.sh [BUILD_DIR] [CONTACTS] [RUNS]
#   (default: build, 999999 contacts, 5 runs)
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
for ((run = 1; run <= runs; run++)); do
  logger_through_directory "$build/bin/logger" "$DATA"
  wait_for "DATA RESTORATION"
  keys y
  wait_for "must include files DORVA-1.DTA and DORVA-2.DTA"
  start=$(date +%s%N)
  keys Enter
  until shows "CHECK OFF LIST"; do :; done
  end=$(date +%s%N)
  echo "run $run: $(( (end - start) / 1000000 )) ms"
  tmux -L "$E2E_SOCKET" kill-server 2>/dev/null || true
done
