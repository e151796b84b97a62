#!/usr/bin/env bash
# The Field Day summary sheet of a contest the real logger wrote: two
# contacts on 20 m CW and one on 40 m VOICE, the printer codes set up, the
# two questions answered, and the printer file holding the form with its
# table rows, its score line ((2 x 2 + 1) x 2 = 10) and its footer.
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/logger_steps.sh"
source "$(dirname "$0")/reports_steps.sh"
LOGGER="$1"
REPORTS="$2"
DATA="$E2E_HOME/fd"
LOG="$DATA/DORVA-1.DTA"
PRN="$E2E_HOME/printer.prn"

# --- The logger: two contacts on 20 m CW, one on 40 m VOICE.
short_field_day "$LOGGER" "$DATA"

# --- The reports program: the set-up with the usual printer codes.
restart_session
start_program "$REPORTS" --path "'$DATA'"
wait_for "REPORTS PROGRAM"
keys Space
wait_for "   MISCELLANEOUS   "
setup_station
[ "$(file_size "$PRN")" = 0 ] || fail "something was printed before the summary sheet"

# The summary sheet of Field Day, with multiplier 2 and power 150W.
keys p p a
wait_for "Which report do you want for the FIELD DAY contest?"
keys a
wait_for "FIELD DAY INFORMATION"
expect_row 5 "Enter your multiplier"
type_text 2; keys Enter
wait_for "Enter your power rating"
type_text 150w; keys Enter
footer_printed() { grep -qa "Ver. 910321" "$PRN"; }
poll 10 footer_printed || fail "no summary sheet footer: $(od -c "$PRN" | tail -5)"
wait_for "Which report do you want for the FIELD DAY contest?"
ends_with_init() { [ "$(tail -c 3 "$PRN" | od -An -tx1 | tr -d ' \n')" = 0c1b40 ]; }
poll 5 ends_with_init || fail "the form does not end in a form feed and the initialise codes"

has_line() { grep -qaxF -- "$1"$'\r' "$PRN" || fail "no line '$1' in: $(tr -d '\0' <"$PRN" | cat -A | head -70)"; }
has_line "$(printf '%19s\x0eARRL FIELD DAY, %s' '' "$(date -u +%Y)")"
has_line "  Field Day Call Used: W1XYZ     $(printf '%6s' '')Club or Group Name: ____________________"
has_line "|   20| 2    | 150W|| 0    | 150W|"
has_line "|   40| 0    | 150W|| 1    | 150W|"
has_line "|  160| 0    | 150W|| 0    | 150W|"
# The score line: CW total 2 at column 11, phone 1 at 28, the multiplier at
# 49 and the claimed score at 60.
has_line "$(printf '%10s 2 %14s 1 %18s2%10s 10 ' '' '' '' '')"
has_line "  Jane Operator (W1XYZ)"
has_line "  Hartford CT 06101     "

keys q
status="$(wait_for_exit)"
[ "$status" = 0 ] || fail "reports ended with status $status"
[ ! -s "$E2E_HOME/stderr.txt" ] || fail "standard error: $(cat "$E2E_HOME/stderr.txt")"
echo "Field Day summary sheet end to end: ok"
