#!/usr/bin/env bash
# A Field Day logged across New Year's midnight in the real logger, its clock
# moved on the clock screen: the date set to 31 December 2026 at start-up
# (so the header holds 2026), the time set to just before midnight from the
# options menu, one contact before 00:00 UTC and one after. The title row
# turns over to 1 January 2027, each record carries its own date, and the
# reports program's Cabrillo file and log sheet list the two contacts in
# order, on their own dates.
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/logger_steps.sh"
source "$(dirname "$0")/reports_steps.sh"
LOGGER="$1"
REPORTS="$2"
DATA="$E2E_HOME/fd"
LOG="$DATA/DORVA-1.DTA"
PRN="$E2E_HOME/printer.prn"

# --- The start-up clock screen: the date of 31 December 2026.
start_program "$LOGGER"
wait_for "CONTEST LOG"
keys Space
wait_for "SET THE CLOCK TO UTC TIME"
keys n
wait_for "Would you like to change the (D)ate, (T)ime or (N)one ?"
keys d
wait_for "Enter the new DATE here: MM/DD/YY"
type_text "12/31/26"; keys Enter
wait_for "31 Dec 2026"
expect_row 7 "THURSDAY"
keys y
wait_for "SELECT THE DIRECTORY"
type_text "$DATA"; keys Enter
wait_for "Doesn't exist. Shall I create it?"
keys Y
new_contest W1XYZ a
expect_row 1 "31 Dec 2026"
[ "$(record_field "$DATA/DORVA-2.DTA" 1 142 60 4)" = 2026 ] \
  || fail "header year: $(record_field "$DATA/DORVA-2.DTA" 1 142 60 4)"
# F8: the class and section this station sends; the chart on 20 m CW.
keys F8
type_text 3A; keys Enter; type_text EMA; keys Enter
wait_for "EMA"
for _ in 1 2 3 4 5 6 7 8 9; do keys Down; done
keys Right
sleep 0.2

# --- The time, from the options menu: a few seconds before midnight.
keys F10
wait_for "OPTIONS MENU"
keys t
wait_for "SET THE CLOCK TO UTC TIME"
keys n
wait_for "Would you like to change the (D)ate, (T)ime or (N)one ?"
keys t
wait_for "Enter the new TIME here: HH:MM"
type_text "23:59:52"; keys Enter
wait_for "23:59:5"
keys y
wait_for "OPTIONS MENU"
keys Escape
wait_for "Station  Call"
expect_row 1 "31 Dec 2026"

# --- One contact before midnight, the title row turning over, one after.
log_contact W2DEF 1A NNY
wait_for_size "$LOG" 87
expect_row 1 "01 Jan 2027" 20
expect_row 1 "00:00:"
log_contact K1ABC 2A CT
wait_for_size "$LOG" 174
[ "$(record_field "$LOG" 1 87 18 25)" = "W2DEF       31 Dec 262359" ] \
  || fail "first record: '$(record_field "$LOG" 1 87 18 25)'"
[ "$(record_field "$LOG" 2 87 18 25)" = "K1ABC       01 Jan 270000" ] \
  || fail "second record: '$(record_field "$LOG" 2 87 18 25)'"
quit_logger

# --- The Cabrillo file: the QSO lines in order, on their own dates.
"$REPORTS" --path "$DATA" --export cabrillo --output "$E2E_HOME/w1xyz.log" \
  </dev/null >"$E2E_HOME/out.txt" 2>"$E2E_HOME/err.txt" || fail "cabrillo export: status $? $(cat "$E2E_HOME/err.txt")"
grep -a '^QSO: ' "$E2E_HOME/w1xyz.log" >"$E2E_HOME/got.qso" || true
{
  printf 'QSO: 14000 CW 2026-12-31 2359 W1XYZ         3A  EMA W2DEF         1A  NNY\r\n'
  printf 'QSO: 14000 CW 2027-01-01 0000 W1XYZ         3A  EMA K1ABC         2A  CT\r\n'
} >"$E2E_HOME/expected.qso"
cmp -s "$E2E_HOME/expected.qso" "$E2E_HOME/got.qso" \
  || fail "the QSO: lines differ: $(cat -A "$E2E_HOME/got.qso")"

# --- The log sheet of 20 metres: the year of the header, the contacts in
# order with the dates they were stored with.
reports_chooser "FIELD DAY"
keys d
wait_for "SELECT THE BAND"
type_text k; keys Enter
wait_for "   SUBMISSIONS 1   "
poll 10 grep -qaF "Printed by:" "$PRN" || fail "no log sheet printed"
grep -qaF "2026 FIELD DAY Logsheet" "$PRN" || fail "log sheet title: $(head -c 80 "$PRN" | od -c | head -3)"
tr -d '\r' <"$PRN" | grep -a -E '^000[0-9]' >"$E2E_HOME/got.lines" || true
{
  echo "0001 W2DEF        20 Mtr  CW     31 Dec 26 2359 1A     NNY    3A     EMA    2"
  echo "0002 K1ABC        20 Mtr  CW     01 Jan 27 0000 2A     CT     3A     EMA    2"
} >"$E2E_HOME/expected.lines"
cmp -s "$E2E_HOME/expected.lines" "$E2E_HOME/got.lines" \
  || fail "the log sheet lines differ: $(cat -A "$E2E_HOME/got.lines")"
echo "a contest across midnight end to end: ok"
