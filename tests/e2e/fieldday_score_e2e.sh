#!/usr/bin/env bash
# One Field Day scored three ways to the same figure. The real logger, at
# multiplier 2 from the bonus screen, logs 23 cm CW, 20 m CW, 20 m VOICE,
# 20 m RTTY, a break, and 20 m CW again with the duplicate check off (F5):
# 2 + 2 + 1 + 2 + 0 points, times 2, is 14 in the score box, live and after
# a restoration. The summary sheet, offered the header's 2 and given Enter
# alone, prints CW 3 (the RTTY contact and the 23 cm one on the OTHER row
# among them) and phone 1, and claims 14; the Cabrillo file claims 14 at
# LOW power.
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/logger_steps.sh"
source "$(dirname "$0")/reports_steps.sh"
LOGGER="$1"
REPORTS="$2"
DATA="$E2E_HOME/fd"
LOG="$DATA/DORVA-1.DTA"
PRN="$E2E_HOME/printer.prn"

# The score box: a two-digit score at column 69 of row 14 among the box's
# twelve columns from 65, "POINTS" under it.
expect_score() {
  expect_row 14 "     $1     "
  expect_row 15 "   POINTS   "
}

# --- The logger.
logger_new_directory "$LOGGER" "$DATA"
new_contest W1XYZ a
keys F10
wait_for "OPTIONS MENU"
keys p
wait_for "FIELD DAY BONUS POINTS"
keys m
wait_for "which multiplier do you qualify for?"
keys 2
wait_for "Your Multiplier is: 2"
keys n
wait_for "OPTIONS MENU"
keys Space
wait_for "Station  Call"
[ "$(record_field "$DATA/DORVA-2.DTA" 1 142 102 4)" = "2   " ] || fail "the header keeps no multiplier 2"

# 23 cm CW: one column right of VOICE on the first row.
keys Right
sleep 0.2
log_contact W4JKL 2A CT
wait_for_size "$LOG" 87
# 20 m, nine rows down: CW, VOICE, RTTY.
for _ in 1 2 3 4 5 6 7 8 9; do keys Down; done
sleep 0.2
log_contact K1ABC 2A CT
wait_for_size "$LOG" 174
keys Left
sleep 0.2
log_contact W2DEF 1A NNY
wait_for_size "$LOG" 261
keys Right Right
sleep 0.2
log_contact N3GHI 3A EPA
wait_for_size "$LOG" 348
expect_score 14
# A break takes a record and scores nothing.
keys F6
wait_for "Time  off"
keys F6
wait_for_size "$LOG" 435
wait_for "Station  Call"
# K1ABC again on 20 m CW: refused, then logged with the check off.
keys Left
sleep 0.2
log_contact K1ABC
wait_for "WORKED BEFORE"
keys Delete
keys F5
wait_for "Not Duping"
log_contact K1ABC 2A CT
wait_for_size "$LOG" 522
[ "$(record_field "$LOG" 6 87 0 18)" = "1318K1ABC         " ] || fail "key of the repeat: $(record_field "$LOG" 6 87 0 18)"
# The break took a record but no contact number.
expect_row 7 " 5"
expect_score 14
quit_logger

# --- The logger again: the restored log scores the same.
restart_session
logger_through_directory "$LOGGER" "$DATA"
restore_contest
expect_score 14
quit_logger

# --- The summary sheet.
reports_chooser "FIELD DAY"
keys a
wait_for "FIELD DAY INFORMATION"
expect_row 5 "Enter your multiplier [2]"
keys Enter
wait_for "Enter your power rating"
type_text low; keys Enter
footer_printed() { grep -qa "Ver. 910321" "$PRN"; }
poll 10 footer_printed || fail "no summary sheet footer: $(od -c "$PRN" | tail -5)"
wait_for "Which report do you want for the FIELD DAY contest?"
has_line() { grep -qaxF -- "$1"$'\r' "$PRN" || fail "no line '$1' in: $(tr -d '\0' <"$PRN" | cat -A | head -70)"; }
has_line "|   20| 2    | LOW || 1    | LOW |"
has_line "|   40| 0    | LOW || 0    | LOW |"
has_line "|OTHER| 1    | LOW || 0    | LOW |"
# CW 3 at column 11, phone 1 at 28, the multiplier at 49, the claim at 60.
has_line "$(printf '%10s 3 %14s 1 %18s2%10s 14 ' '' '' '' '')"
keys q
status="$(wait_for_exit)"
[ "$status" = 0 ] || fail "reports ended with status $status"

# --- The Cabrillo file.
"$REPORTS" --path "$DATA" --export cabrillo --output "$E2E_HOME/fd.log" </dev/null >/dev/null \
  2>"$E2E_HOME/err.txt" || fail "cabrillo export: $(cat "$E2E_HOME/err.txt")"
for tag in "CLAIMED-SCORE: 14" "CATEGORY-POWER: LOW"; do
  grep -qxF "$(printf '%s\r' "$tag")" "$E2E_HOME/fd.log" || fail "no '$tag' in: $(cat -A "$E2E_HOME/fd.log")"
done
[ "$(grep -c '^QSO: ' "$E2E_HOME/fd.log")" = 5 ] || fail "not five QSO: lines: $(cat -A "$E2E_HOME/fd.log")"
echo "Field Day score end to end: ok"
