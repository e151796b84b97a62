#!/usr/bin/env bash
# A Sweepstakes that sends serial numbers, with a break among its six
# contacts, killed with -9 and restored: the main screen says that the
# numbering goes on from the log, the total is six, and contacts 7 to 9 are
# sent 0007 to 0009 with the precedence kept.
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/logger_steps.sh"
LOGGER="$1"
DATA="$E2E_HOME/serials"
LOG="$DATA/DORVA-1.DTA"
mkdir -p "$DATA"

# sent_of K: the 2nd sent item of record K, 6 bytes.
sent_of() { record_field "$LOG" "$1" 87 67 6; }
number_of() { record_field "$LOG" "$1" 87 79 5; }

logger_through_directory "$LOGGER" "$DATA"
new_contest W1XYZ h
keys F8
type_text "#  A"; keys Enter
type_text "91CT"; keys Enter
expect_row 21 "[91CT  ]"

records=0
n=0
for call in W1AA W2BB W3CC W4DD W5EE W6FF; do
  log_contact "$call" 1B CT
  records=$((records + 1)); n=$((n + 1))
  wait_for_size "$LOG" $((records * 87))
  if [ "$n" = 3 ]; then
    # A break after the third contact: a record, but no contact.
    keys F6
    sleep 0.3
    keys F6
    records=$((records + 1))
    wait_for_size "$LOG" $((records * 87))
    wait_for "Station  Call"
  fi
done
[ "$(record_field "$LOG" 4 87 18 8)" = "TIME-OFF" ] || fail "record 4 is no time-off record"
[ "$(sent_of 7)" = "0006 A" ] || fail "contact 6 was sent '$(sent_of 7)'"
expect_row 7 " 6 "
sleep 0.2
kill -9 "$(program_pid)"
sleep 0.2

restart_session
logger_through_directory "$LOGGER" "$DATA"
restore_contest
expect_row 1 "NOVEMBER SWEEPSTAKES"
expect_row 7 " 6 "
expect_row 24 "Serial numbers go on from the log: the next contact is number 0007."
for call in K7GG K8HH K9II; do
  log_contact "$call" 2A NH
  records=$((records + 1))
  wait_for_size "$LOG" $((records * 87))
done
for k in 8 9 10; do
  want="000$((k - 1)) A"
  [ "$(sent_of "$k")" = "$want" ] || fail "record $k was sent '$(sent_of "$k")', not '$want'"
  [ "$(number_of "$k")" = " $((k - 1))   " ] || fail "record $k has number '$(number_of "$k")'"
  [ "$(record_field "$LOG" "$k" 87 73 6)" = "91CT  " ] || fail "record $k lost its 3rd sent item"
done
expect_row 7 " 9 "
# The note went with the first call sign typed.
row_shows 24 "Serial numbers" && fail "the note stayed on row 24"
quit_logger
echo "serial numbers after a restart end to end: ok"
