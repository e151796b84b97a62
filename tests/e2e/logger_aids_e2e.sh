#!/usr/bin/env bash
# The live aids at 80 x 25: a small call database given with --scp, the
# count of its calls holding the call as it is typed in the message area,
# and the aids page on Alt-A with the rate, the database's matches best
# first and the log's own, the call worked before marked. Then Debian's
# call file (tlf's callmaster) read as the database, on a terminal of 100 x
# 40 with the aids panel below the screen, and a missing file said without
# ending the run.
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/logger_steps.sh"
LOGGER="$(realpath "$1")"
DATA="$E2E_HOME/aids"
CALLS="$E2E_HOME/calls.scp"
printf '# calls for the test\nK1AR\nK1ARX\nAK1A\nW1AW\nK1A\nKK1AR\nN2IC\nNOT-A-CALL\n' >"$CALLS"

message_shows() { screen_text | sed -n 12p | grep -qF -- "$1"; }

logger_new_directory "$LOGGER" "$DATA" --scp "'$CALLS'"
new_contest W1XYZ p

# One character matches nothing; K1 is in five calls, K1AR in three.
type_text "K"
sleep 0.3
message_shows "SCP" && fail "one character is looked up"
type_text "1"
poll 5 message_shows "SCP: 5" || fail "K1 is in five calls"
type_text "AR"
poll 5 message_shows "SCP: 3" || fail "K1AR is in three calls"
keys BSpace BSpace BSpace
poll 5 message_shows "SCP:" && fail "K alone still looked up"
type_text "1AR"; keys Enter Enter
type_text "5"; keys Enter
wait_for_size "$DATA/DORVA-1.DTA" 87

# K1AR again: worked before; the page shows it marked in this log.
type_text "K1AR"; keys Enter
poll 5 message_shows "WORKED BEFORE" || fail "K1AR is a duplicate"
keys M-a
wait_for "LIVE AIDS"
expect_row 3 " RATE   10 min: 1     60 min: 1     last 10: --      best 60 min: 1"
expect_row 4 " CHECK PARTIAL K1AR  (3)"
expect_row 5 "  K1AR         K1ARX        KK1AR"
expect_row 9 " THIS LOG K1AR  (* worked before here)"
expect_row 10 "  K1AR*"
keys Space
wait_for "Station  Call"
quit_logger

# Debian's call file: tens of thousands of calls, read at start.
MASTER=/usr/share/tlf/callmaster
if [ -s "$MASTER" ]; then
  expected="$(grep -v '^#' "$MASTER" | grep -c 'K1AR')"
  restart_session
  logger_through_directory "$LOGGER" "$DATA" --scp "'$MASTER'"
  restore_contest
  type_text "K1AR"
  poll 5 message_shows "SCP: $expected" || fail "K1AR is in $expected calls of the call file"
  # At 100 x 40 the panel takes the rows below the screen, which stays as
  # it is, and follows what is typed.
  tmux -L "$E2E_SOCKET" resize-window -t "$E2E_SESSION" -x 100 -y 40
  poll 5 row_shows 26 " LIVE AIDS " || fail "no panel below the screen at 100 x 40"
  keys BSpace
  poll 5 row_shows 28 " CHECK PARTIAL K1A  (" || fail "the panel does not follow the call"
  row_shows 21 "[K1A         ]" || fail "the call field moved"
  expect_row 33 " THIS LOG K1A  (* worked before here)"
  expect_row 34 "  K1AR*"
  type_text "R"
  poll 5 row_shows 28 " CHECK PARTIAL K1AR  ($expected)" || fail "the panel's count"
  row_shows 29 "  K1AR " || fail "the call itself first"
  tmux -L "$E2E_SOCKET" resize-window -t "$E2E_SESSION" -x 80 -y 25
  keys BSpace BSpace BSpace BSpace
  keys M-a
  wait_for "LIVE AIDS"
  # The restored log's contact counts in the figures as before the restart.
  row_shows 3 "best 60 min: 1" || fail "the restart lost the rate"
  keys Space
  wait_for "Station  Call"
  quit_logger
fi

# A missing file is said on the first main screen; the run goes on.
restart_session
logger_through_directory "$LOGGER" "$DATA" --scp "'$E2E_HOME/none.scp'"
restore_contest
poll 5 message_shows "NO CALL DATABASE" || fail "the missing file is not said"
type_text "W1AW"; keys Enter Enter
type_text "5"; keys Enter
wait_for_size "$DATA/DORVA-1.DTA" $((2 * 87))
quit_logger
echo "PASS"
