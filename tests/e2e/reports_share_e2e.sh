#!/usr/bin/env bash
# A correction made with the reports program's contact editor reaches a
# shared contest at once: position A logs two contacts and ends; reports
# --share ... --station A corrects a call in A's directory while position D
# runs, and D, without a restart, refuses the corrected call as worked at A
# and no longer the old one; a correction made just before the program ends
# is in the stream when it has ended. A bad --share or --station is refused
# before the terminal is taken.
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/logger_steps.sh"
LOGGER="$(realpath "$1")"
REPORTS="$(realpath "$2")"
source "$(dirname "$0")/share_steps.sh"

start_redis
URL="redis://127.0.0.1:$PORT/FD"

for wrong in "--share $URL" "--station A" "--share $URL --station A --merge $URL --path $E2E_HOME" \
             "--share redis://127.0.0.1:$PORT --station A" "--share $URL --station TOOLONGNAME"; do
  status=0
  # shellcheck disable=SC2086
  out="$("$REPORTS" $wrong 2>&1 </dev/null)" || status=$?
  [ "$status" = 2 ] || fail "reports $wrong ended with $status: $out"
  grep -qF -- "--s" <<<"${out%%$'\n'*}" || fail "reports $wrong said: $out"
done

position A "$E2E_HOME/password"
new_contest W1XYZ A
expect_row 25 "Shared as A: up"
log K1ABC
log W2BBB
quit_logger

position D
new_contest W1XYZ A
expect_row 25 "Shared as D: up, 2 records of other positions"
refused K1ABC A

# The editor in A's directory, as position A.
E2E_SESSION=R
LOG="$E2E_HOME/A/DORVA-1.DTA"
before="$(cat "$LOG")"
start_program "$REPORTS" --path "'$E2E_HOME/A'" --share "$URL" --station a \
  --share-password-file "'$E2E_HOME/password'"
wait_for "REPORTS PROGRAM"
keys Space
wait_for "   MISCELLANEOUS   "
keys d
wait_for "End of File"
wait_for "Shared as A: up, 0 corrections sent"
keys F2
wait_for "Enter the number of the contact you wish to change."
type_text 1; keys Enter
wait_for "Correcting Contact Number 1"
keys a
wait_for "What should the new CALL SIGN be ?"
type_text k1abx; keys Enter
wait_for "(A) The CALL SIGN is .......: K1ABX"
keys j
wait_for "Enter the number of the contact you wish to change."
expect_row 24 "Shared as A: up, 1 correction sent"
after="$(cat "$LOG")"
[ "${after:4:14}" = "K1ABX         " ] || fail "corrected key: '${after:0:18}'"
[ "${after:18:12}" = "K1ABX       " ] || fail "corrected call: '${after:18:12}'"
[ "${after:87}" = "${before:87}" ] || fail "contact 2 changed"
poll 5 eval 'entries | grep -qx "A 1 K1ABX"' || fail "the correction is not in the stream: $(entries | tr '\n' ';')"
[ "$(entries | grep -c '^A 2 ')" = 1 ] || fail "contact 2 went again: $(entries | tr '\n' ';')"

# D refuses the corrected call, and the old one is new there now: its
# exchange is asked for (Delete abandons it). A refusal would blank the
# call-sign field at once; half a second is ample.
at D
refused K1ABX A
type_text K1ABC; keys Enter
sleep 0.5
if row_shows 12 "WORKED BEFORE" || ! row_shows 21 "[K1ABC"; then
  fail "K1ABC was refused at D after the correction"
fi
keys DC

# A correction made just before the program ends is in the stream when it
# has ended: the end waits for what is queued.
at R
type_text 2; keys Enter
wait_for "Correcting Contact Number 2"
keys a
wait_for "What should the new CALL SIGN be ?"
type_text w2bbx; keys Enter
wait_for "(A) The CALL SIGN is .......: W2BBX"
keys j
wait_for "Enter the number of the contact you wish to change."
type_text q; keys Enter
wait_for "End of File"
keys Escape
wait_for "   MISCELLANEOUS   "
keys q
status="$(wait_for_exit)"
[ "$status" = 0 ] || fail "reports ended with status $status"
entries | grep -qx "A 2 W2BBX" || fail "the last correction is not in the stream: $(entries | tr '\n' ';')"
echo PASS
