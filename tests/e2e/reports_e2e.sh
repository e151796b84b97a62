#!/usr/bin/env bash
# The reports program on a contest the real logger wrote: the PATH typed
# (an empty answer asked again), the set-up of the station and the printer
# codes ending in DORVACON.FIG byte for byte, the chooser showing the
# logger's contest, the band picker and its log sheet, Change the PATH to a
# folder that is only read, and quitting; then a run with --path.
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/logger_steps.sh"
LOGGER="$1"
REPORTS="$2"
DATA="$E2E_HOME/fd"
OTHER="$E2E_HOME/other"
mkdir -p "$OTHER"

# --- The logger: a Field Day with one contact.
logger_new_directory "$LOGGER" "$DATA"
new_contest W1XYZ a
type_text K1ABC; keys Enter; type_text 2A; keys Enter; type_text CT; keys Enter
wait_for_size "$DATA/DORVA-1.DTA" 87
quit_logger

# --- The reports program.
restart_session
start_program "$REPORTS"
wait_for "REPORTS PROGRAM"
expect_row 18 "DORVA CONTEST LOG"
keys Space
wait_for "Enter the PATH for the data:"
keys Enter
sleep 0.2
expect_row 13 "Which PATH?"
type_text "$DATA"; keys Enter
wait_for "   MISCELLANEOUS   "

# The set-up: the five texts and two codes changed, the rest kept.
keys a
wait_for "Enter your name and address here."
type_text "Jane Operator"; keys Enter
type_text "12 Elm Street"; keys Enter
type_text "Hartford"; keys Enter
type_text "CT"; keys Enter
type_text "06101"; keys Enter
wait_for "Use Decimal Control Codes only."
expect_row 20 " 27, 108, n"
keys Enter
type_text "27.5"; keys Enter
expect_row 8 " 27, 28 "
for _ in 1 2 3 4 5; do keys Enter; done
type_text "300"; keys Enter
sleep 0.2
type_text "10"; keys Enter
wait_for "   MISCELLANEOUS   "
# Escape, initialise, the reserved field, left margin, SI, SO, underlining,
# DC2, then the texts and the form feed.
expected=" 27   "" 28   ""      "" 10   "" 15   "" 14   "" 45   "" 18   "
expected+="Jane Operator                      ""12 Elm Street                      "
expected+="Hartford       ""CT""06101     "" 12   "
wait_for_size "$DATA/DORVACON.FIG" 151
[ "$(cat "$DATA/DORVACON.FIG")" = "$expected" ] ||
  fail "DORVACON.FIG: '$(cat "$DATA/DORVACON.FIG")'"

# The chooser of Field Day shows the logger's contest; the band picker.
keys p Enter
wait_for "   SUBMISSIONS 1   "
keys a
wait_for "Which report do you want for the FIELD DAY contest?"
keys d
wait_for "SELECT THE BAND"
type_text k; keys Enter
wait_for "   SUBMISSIONS 1   "

# Change the PATH to a folder without a contest: the chooser reads it and
# nothing is created there.
keys p p g
wait_for "Enter the PATH for the data:"
type_text "$OTHER"; keys Enter
wait_for "   MISCELLANEOUS   "
keys p p a
wait_for "Which report do you want for the  contest?"
[ -z "$(ls -A "$OTHER")" ] || fail "files made in a folder only read: $(ls -A "$OTHER")"
keys q
status="$(wait_for_exit)"
[ "$status" = 0 ] || fail "reports ended with status $status"

# --- --path answers the PATH screen.
restart_session
start_program "$REPORTS" --path "'$DATA'"
wait_for "REPORTS PROGRAM"
keys Space
wait_for "   MISCELLANEOUS   "
keys Enter Enter a
wait_for "Which report do you want for the FIELD DAY contest?"
keys x
status="$(wait_for_exit)"
[ "$status" = 0 ] || fail "reports with --path ended with status $status"
[ ! -s "$E2E_HOME/stderr.txt" ] || fail "standard error: $(cat "$E2E_HOME/stderr.txt")"
echo "reports on a logger's contest end to end: ok"
