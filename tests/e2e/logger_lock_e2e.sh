#!/usr/bin/env bash
# Two loggers on one data directory. The first makes the directory, two
# levels deep, and logs; the second is told which program holds the log and
# goes back to the directory screen. Once the first is killed the kernel has
# dropped its lock: the second takes the directory, is told what its log
# holds, and logs a new contest after the old contact.
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/logger_steps.sh"
LOGGER="$1"
DATA="$E2E_HOME/contests/fieldday"
LOG="$DATA/DORVA-1.DTA"

E2E_SESSION=first
logger_through_directory "$LOGGER" "$DATA"
wait_for "Doesn't exist. Shall I create it?"
keys y
new_contest W1XYZ p
type_text DL1AA; keys Enter Enter
type_text 14; keys Enter
wait_for_size "$LOG" 87
first_pid="$(program_pid)"
first_record="$(head -c 87 "$LOG")"

E2E_SESSION=second
logger_through_directory "$LOGGER" "$DATA"
wait_for "is in use by logger (process $first_pid)"
keys Space
wait_for "SELECT THE DIRECTORY"

kill -9 "$first_pid"
for ((i = 0; i < 100; i++)); do
  E2E_SESSION=first pane_dead && break
  sleep 0.05
done
E2E_SESSION=first pane_dead || fail "the first logger did not end"

type_text "$DATA"; keys Enter
wait_for "DATA RESTORATION"
keys n
wait_for "This directory already holds 1 contact"
expect_row 8 "of CQ WORLDWIDE DX CONTEST."
keys g
wait_for "PRINTOUT"
keys n
wait_for "Enter your call sign here:"
type_text K2ABC; keys Enter
wait_for "SELECT A CONTEST"
keys p
wait_for "Station  Call"
# The old contest's station is no duplicate of the new one.
type_text DL1AA; keys Enter Enter
type_text 15; keys Enter
wait_for_size "$LOG" 174
[ "$(head -c 87 "$LOG")" = "$first_record" ] || fail "the first contact changed"
rec="$(tail -c 87 "$LOG")"
[ "${rec:18:12}" = "DL1AA       " ] || fail "call of contact 2: '${rec:18:12}'"
[ "${rec:79:5}" = " 2   " ] || fail "number of contact 2: '${rec:79:5}'"
echo "two loggers on one log end to end: ok"
