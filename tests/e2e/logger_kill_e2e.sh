#!/usr/bin/env bash
# kill -9 in the middle of a contest: every contact whose record was written
# is back after the restoration, and the contact being typed is lost whole.
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/logger_steps.sh"
LOGGER="$1"
DATA="$E2E_HOME/kill"
LOG="$DATA/DORVA-1.DTA"
mkdir -p "$DATA"

logger_through_directory "$LOGGER" "$DATA"
new_contest W1XYZ p

n=0
for call in DL1AA G3BB JA1CC VK2DD F5EE; do
  type_text "$call"; keys Enter Enter
  type_text "1$n"; keys Enter
  n=$((n + 1))
  wait_for_size "$LOG" $((n * 87))
done
# Half of a sixth contact typed when the power goes.
type_text "ZL3FF"; keys Enter
sleep 0.2
kill -9 "$(program_pid)"
sleep 0.2
[ "$(file_size "$LOG")" = 435 ] || fail "log is $(file_size "$LOG") bytes after the kill"

restart_session
logger_through_directory "$LOGGER" "$DATA"
restore_contest
expect_row 1 "CQ WORLDWIDE DX CONTEST"
expect_row 7 " 5"
type_text "JA1CC"; keys Enter
wait_for "WORKED BEFORE"
type_text "ZL3FF"; keys Enter Enter
type_text "32"; keys Enter
wait_for_size "$LOG" 522
rec="$(tail -c 87 "$LOG")"
[ "${rec:18:12}" = "ZL3FF       " ] || fail "call of contact 6"
[ "${rec:79:5}" = " 6   " ] || fail "number of contact 6: '${rec:79:5}'"
echo "kill -9 and restoration end to end: ok"
