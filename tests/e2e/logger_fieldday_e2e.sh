#!/usr/bin/env bash
# A short Field Day in the real logger: set-up, three contacts with one
# duplicate refused, quit with the backup to drive A:, the contest brought
# back from drive A:'s copies into a new data directory and restored there,
# and one more contact after it.
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/logger_steps.sh"
LOGGER="$1"
DATA="$E2E_HOME/fd"
LOG="$DATA/DORVA-1.DTA"

# One contact: call sign, then each exchange field ended by Enter.
contact() {
  local call="$1"; shift
  type_text "$call"; keys Enter
  local field
  for field in "$@"; do
    if [ -n "$field" ]; then type_text "$field"; fi
    keys Enter
  done
}

logger_new_directory "$LOGGER" "$DATA"
new_contest W1XYZ a
expect_row 1 "FIELD DAY"
expect_row 4 "W1XYZ"
expect_row 20 "CLASS:"
header="W1XYZ     FIELD DAY                 CLASS       SECTION     $(date -u +%Y)N "
header+="0   0   0   0   0   0   0   0   0   1   "
header+=" 0   0   0   0   0   0   0   0   0  "
[ "$(cat "$DATA/DORVA-2.DTA")" = "$header" ] || fail "header bytes: '$(cat "$DATA/DORVA-2.DTA")'"

# 20 metres (nine rows down from 23 cm), CW (one column right of VOICE).
for _ in 1 2 3 4 5 6 7 8 9; do keys Down; done
keys Right
sleep 0.2

contact K1ABC 2A CT
wait_for_size "$LOG" 87
contact K1ABC
wait_for "WORKED BEFORE"
keys Delete
contact W2DEF "" NNY
wait_for_size "$LOG" 174

today="$(date -u +'%d %b %y')"
rec1="$(head -c 87 "$LOG")"
[ "${rec1:0:18}" = "1318K1ABC         " ] || fail "key of contact 1: '${rec1:0:18}'"
[ "${rec1:18:12}" = "K1ABC       " ] || fail "call of contact 1"
[ "${rec1:30:9}" = "$today" ] || fail "date of contact 1: '${rec1:30:9}'"
[[ "${rec1:39:4}" =~ ^[0-2][0-9][0-5][0-9]$ ]] || fail "time of contact 1: '${rec1:39:4}'"
[ "${rec1:43:12}" = "20 Mtr CW   " ] || fail "band and mode of contact 1"
[ "${rec1:55:12}" = "2A    CT    " ] || fail "exchange of contact 1"
[ "${rec1:79:8}" = " 1      " ] || fail "number of contact 1"
rec2="$(tail -c 87 "$LOG")"
[ "${rec2:55:12}" = "2A    NNY   " ] || fail "Enter did not repeat the class: '${rec2:55:12}'"
[ "${rec2:79:5}" = " 2   " ] || fail "number of contact 2"
expect_row 7 " 2"

# Quit with the backup.
keys F10
wait_for "OPTIONS MENU"
keys q
wait_for "If you wish to back up your data,"
keys y
wait_for "Thank you"
wait_for_exit >/dev/null
[ "$(file_size "$E2E_HOME/drive-a/DORVA-1.BAK")" = 166 ] || fail "contact backup size"
[ "$(file_size "$E2E_HOME/drive-a/DORVA-2.BAK")" = 142 ] || fail "header backup size"
cmp -s <(head -c 142 "$DATA/DORVA-2.DTA") "$E2E_HOME/drive-a/DORVA-2.BAK" || fail "header backup differs"
cmp -s "$DATA/DORVA-1.DTA" "$E2E_HOME/drive-a/DORVA-1.CPY" || fail "the copy of the log differs"
cmp -s "$DATA/DORVA-2.DTA" "$E2E_HOME/drive-a/DORVA-2.CPY" || fail "the copy of the header differs"
ls "$E2E_HOME/drive-a" | grep -q '\.tmp$' && fail "a temporary file was left on drive A:"

# The contest back from drive A: as the README says: the copies under the
# data files' names in a new directory, and the logger restoring there.
RESTORED="$E2E_HOME/fd-restored"
mkdir "$RESTORED"
cp "$E2E_HOME/drive-a/DORVA-1.CPY" "$RESTORED/DORVA-1.DTA"
cp "$E2E_HOME/drive-a/DORVA-2.CPY" "$RESTORED/DORVA-2.DTA"
ORIGINAL="$LOG"
LOG="$RESTORED/DORVA-1.DTA"
restart_session
logger_through_directory "$LOGGER" "$RESTORED"
wait_for "DATA RESTORATION"
keys y
wait_for "must include files DORVA-1.DTA and DORVA-2.DTA"
keys Space
# The replay ends on the check-off page of the contest.
wait_for "SECTION MULTIPLIER CHECK OFF LIST"
keys Space
wait_for "Station  Call"
expect_row 1 "FIELD DAY"
expect_row 7 " 2"
# The band and mode of the last contact are current again: 20 m CW.
contact K1ABC
wait_for "WORKED BEFORE"
keys Delete
contact N3GHI 3A EPA
wait_for_size "$LOG" 261
rec3="$(tail -c 87 "$LOG")"
[ "${rec3:0:18}" = "1318N3GHI         " ] || fail "key of contact 3: '${rec3:0:18}'"
[ "${rec3:79:5}" = " 3   " ] || fail "number of contact 3"
cmp -s <(head -c 174 "$LOG") "$ORIGINAL" || fail "the restored log's first contacts differ"
expect_row 7 " 3"
echo "field day end to end: ok"
