#!/usr/bin/env bash
# A test disk written by the reports program with a fixed seed, the PATH
# pointed at drive A:, the last contact's call corrected in the contact list
# editor (its key rebuilt as the logger keys the test contest, by band), then
# the logger restoring that log from A:: the corrected call is refused as
# worked before on the band of the last contact, where the restored logger
# stands.
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/logger_steps.sh"
LOGGER="$1"
REPORTS="$2"
A="$E2E_HOME/drive-a"
LOG="$A/DORVA-1.DTA"

# --- The test disk, three contacts, and the editor on A:.
start_program "$REPORTS" --path A: --seed 42
wait_for "REPORTS PROGRAM"
keys Space
wait_for "   MISCELLANEOUS   "
keys b
wait_for "Insert a blank formatted disk in Drive A:"
keys Space
wait_for "How many contacts should be put on the disk?"
type_text 3; keys Enter
wait_for "   MISCELLANEOUS   "
wait_for_size "$LOG" 261
wait_for_size "$A/DORVA-2.DTA" 142
[ "$(head -c 22 "$A/DORVA-2.DTA")" = "NONE      TEST CONTEST" ] || fail "the test disk's header"
before="$(cat "$LOG")"
old_call="${before:174+18:6}"
[[ "${before:174:10}" =~ ^[0-9]{4}[A-Z]{2}[0-9][A-Z]{3}$ ]] || fail "key of contact 3: '${before:174:18}'"

keys d
wait_for "End of File"
row_shows 4 "$old_call" || fail "contact 3 is not on row 4"
keys F2
wait_for "Enter the number of the contact you wish to change."
type_text 3; keys Enter
wait_for "Correcting Contact Number 3"
keys a
wait_for "What should the new CALL SIGN be ?"
type_text w1xyz; keys Enter
wait_for "(A) The CALL SIGN is .......: W1XYZ"
keys j
wait_for "Enter the number of the contact you wish to change."
after="$(cat "$LOG")"
[ "${after:0:174}" = "${before:0:174}" ] || fail "contacts 1 and 2 changed"
[ "${after:174:18}" = "${before:174:2}00W1XYZ         " ] || fail "corrected key: '${after:174:18}'"
[ "${after:192:12}" = "W1XYZ       " ] || fail "corrected call: '${after:192:12}'"
[ "${after:204:69}" = "${before:204:69}" ] || fail "the rest of contact 3 changed"
type_text q; keys Enter
wait_for "End of File"
row_shows 4 "W1XYZ" || fail "the list does not show the corrected call"
keys Escape
wait_for "   MISCELLANEOUS   "
keys q
status="$(wait_for_exit)"
[ "$status" = 0 ] || fail "reports ended with status $status"

# --- The logger restores the corrected log from A:.
restart_session
logger_through_directory "$LOGGER" "A:"
restore_contest
wait_for "TEST CONTEST"
type_text W1XYZ; keys Enter
wait_for "WORKED BEFORE"
keys Delete
sleep 0.2
[ "$(file_size "$LOG")" = 261 ] || fail "the refused call was logged"
