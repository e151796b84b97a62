#!/usr/bin/env bash
# A contact corrected on the recent-contacts list after a time off: the
# record of that contact is rewritten, not the one its number would name,
# the time-off record stays as it was, and after a restart the corrected
# call is the one the duplicate check finds.
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/logger_steps.sh"
LOGGER="$1"
DATA="$E2E_HOME/fix"
LOG="$DATA/DORVA-1.DTA"
mkdir -p "$DATA"

contact() { type_text "$1"; keys Enter; type_text "$2"; keys Enter; type_text "$3"; keys Enter; }

logger_through_directory "$LOGGER" "$DATA"
new_contest W1XYZ a
contact K1AA 2A CT
wait_for_size "$LOG" 87
contact K2BB 3A NH
wait_for_size "$LOG" 174

keys F6
wait_for "Time  off"
keys F6
wait_for_size "$LOG" 261
wait_for "Station  Call"
timeoff="$(tail -c 87 "$LOG")"
[ "${timeoff:18:12}" = "TIME-OFF    " ] || fail "no time-off record: '${timeoff:18:12}'"

contact K3CC 1B ME
wait_for_size "$LOG" 348
before="$(head -c 261 "$LOG")"

# Contact 3 stands in record 4. Its call, on the first row of the list.
keys F2
wait_for "Correction Mode, F2 to exit"
expect_row 5 " 3    K3CC"
type_text "k9zz"; keys Enter
wait_for " 3    K9ZZ"
keys F2
wait_for "F1 = Help"
[ "$(file_size "$LOG")" = 348 ] || fail "log is $(file_size "$LOG") bytes after the correction"
[ "$(head -c 261 "$LOG")" = "$before" ] || fail "a record before the corrected one changed"
rec4="$(tail -c 87 "$LOG")"
want="0412K9ZZ          K9ZZ        "
[ "${rec4:0:30}" = "$want" ] || fail "corrected key and call: '${rec4:0:30}'"
[ "${rec4:43:24}" = "23 Cm  VOICE1B    ME    " ] || fail "band to exchange: '${rec4:43:24}'"
[ "${rec4:79:8}" = " 3      " ] || fail "contact number: '${rec4:79:8}'"

keys F10
wait_for "OPTIONS MENU"
keys q
wait_for "If you wish to back up your data,"
keys n
wait_for_exit >/dev/null

restart_session
logger_through_directory "$LOGGER" "$DATA"
restore_contest
type_text "K9ZZ"; keys Enter
wait_for "WORKED BEFORE"
contact K3CC 2C VT
wait_for_size "$LOG" 435
rec5="$(tail -c 87 "$LOG")"
[ "${rec5:0:30}" = "0412K3CC          K3CC        " ] || fail "the old call is still a duplicate: '${rec5:0:30}'"
echo "correction after a time off end to end: ok"
