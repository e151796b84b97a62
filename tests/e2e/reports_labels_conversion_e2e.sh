#!/usr/bin/env bash
# QSL labels and the data conversion from the reports program, on a Field
# Day the real logger wrote: the labels of one call and then of all, each
# answer's byte 18 and the six lines of every label in the printer file;
# then DORVA-5.DTA in the quoted layout, and the contact log left as it was.
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/logger_steps.sh"
LOGGER="$1"
REPORTS="$2"
DATA="$E2E_HOME/fd"

# --- The logger: two contacts.
logger_new_directory "$LOGGER" "$DATA"
new_contest W1XYZ a
type_text K1ABC; keys Enter; type_text 2A; keys Enter; type_text CT; keys Enter
wait_for_size "$DATA/DORVA-1.DTA" 87
type_text W2XYZ; keys Enter; type_text 1B; keys Enter; type_text NNJ; keys Enter
wait_for_size "$DATA/DORVA-1.DTA" 174
quit_logger
cp "$DATA/DORVA-1.DTA" "$E2E_HOME/log.before"

trimmed() { sed 's/ *$//'; }
# The label of contact K, from the fields the logger stored: the date's
# two-digit year is the header's year, which the logger wrote that day.
label() {
  local log="$DATA/DORVA-1.DTA" date year
  date="$(record_field "$log" "$1" 87 30 9)"
  year="$(record_field "$DATA/DORVA-2.DTA" 1 142 60 4)"
  [ "${year:2:2}" = "${date:7:2}" ] || fail "header year $year, contact date $date"
  printf 'Confirming QSO with: %s\r\n' "$(record_field "$log" "$1" 87 18 12)"
  printf 'DATE: %s%s    TIME: %s\r\n' "${date:0:7}" "$year" "$(record_field "$log" "$1" 87 39 4)"
  printf 'BAND: %s        MODE: %s\r\n' "$(record_field "$log" "$1" 87 43 7)" \
    "$(record_field "$log" "$1" 87 50 5 | trimmed)"
  printf '%s: %s\r\n' "$(record_field "$DATA/DORVA-2.DTA" 1 142 36 12 | trimmed)" "$2"
  printf '%s: %s\r\n' "$(record_field "$DATA/DORVA-2.DTA" 1 142 48 12 | trimmed)" "$3"
  printf '\r\n'
}

# --- The reports program.
restart_session
start_program "$REPORTS" --path "'$DATA'"
wait_for "REPORTS PROGRAM"
keys Space
wait_for "   MISCELLANEOUS   "
keys h
wait_for "PRINT QSL LABELS"
expect_row 8 "Enter ALL to print all the labels."
type_text w2xyz; keys Enter
expected="$E2E_HOME/expected.prn"
{ printf '\022'; label 2 1B NNJ; } >"$expected"
wait_for_size "$E2E_HOME/printer.prn" "$(file_size "$expected")"
wait_for "Enter the Call Sign:"
type_text all; keys Enter
wait_for "   MISCELLANEOUS   "
{ printf '\022'; label 1 2A CT; label 2 1B NNJ; } >>"$expected"
wait_for_size "$E2E_HOME/printer.prn" "$(file_size "$expected")"
cmp -s "$expected" "$E2E_HOME/printer.prn" || fail "the printed labels differ: $(od -c "$E2E_HOME/printer.prn" | head -20)"

# --- The conversion, quoted layout.
keys f
wait_for "DATA CONVERSION"
expect_row 11 "(D) Comma & Double Quote Delimited File"
keys d
wait_for "   MISCELLANEOUS   "
line() {
  local log="$DATA/DORVA-1.DTA"
  printf '"%s","%s","%s","%s","%s","%s","%s","%s","%s","%s"\r\n' \
    "$(record_field "$log" "$1" 87 79 5 | sed 's/^ *//' | trimmed)" \
    "$(record_field "$log" "$1" 87 18 12 | trimmed)" "$(record_field "$log" "$1" 87 30 9 | trimmed)" \
    "$(record_field "$log" "$1" 87 39 4 | trimmed)" "$(record_field "$log" "$1" 87 43 7 | trimmed)" \
    "$(record_field "$log" "$1" 87 50 5 | trimmed)" "$2" "$3" \
    "$(record_field "$log" "$1" 87 67 6 | trimmed)" "$(record_field "$log" "$1" 87 73 6 | trimmed)"
}
{ line 1 2A CT; line 2 1B NNJ; } >"$E2E_HOME/expected.dta"
head -c 12 "$E2E_HOME/expected.dta" | grep -q '^"1","K1ABC"' || fail "the contact number is not trimmed"
cmp -s "$E2E_HOME/expected.dta" "$DATA/DORVA-5.DTA" || fail "DORVA-5.DTA differs: $(od -c "$DATA/DORVA-5.DTA" | head)"
keys q
status="$(wait_for_exit)"
[ "$status" = 0 ] || fail "reports ended with status $status"
cmp -s "$E2E_HOME/log.before" "$DATA/DORVA-1.DTA" || fail "the contact log was changed"
