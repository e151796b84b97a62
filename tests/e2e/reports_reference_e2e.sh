#!/usr/bin/env bash
# The built-in sheets and a blank entry form from the real reports program:
# the printer codes set up, Esc on the sheets' warning screen printing
# nothing, the post-office sheet and the two blank logging sheets in the
# printer file, and the CQ WPX form from the report chooser, framed by the
# configured codes and signed with the set-up's name.
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/reports_steps.sh"
REPORTS="$1"
DATA="$E2E_HOME/data"
PRN="$E2E_HOME/printer.prn"
mkdir -p "$DATA"

# The bytes printed since `from` (a byte count), NUL bytes kept.
printed_since() { tail -c +$(($1 + 1)) "$PRN"; }
# True when the printer file ends in the bytes of HEX.
ends_in() { [ "$(tail -c $((${#1} / 2)) "$PRN" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = "$1" ]; }
# True when the printer file holds COUNT footers.
footers_are() { [ "$(grep -ac "Printed by: DORVA CONTEST LOG" "$PRN" || true)" = "$1" ]; }

start_program "$REPORTS" --path "'$DATA'"
wait_for "REPORTS PROGRAM"
keys Space
wait_for "   MISCELLANEOUS   "
setup_station

# Esc on the warning screen: back to the page, nothing printed.
keys p
wait_for "    DOCS & TEXT    "
keys e
wait_for "Make sure your printer is on and the paper is aligned"
keys Escape
wait_for "    DOCS & TEXT    "
[ "$(file_size "$PRN")" = 0 ] || fail "Esc printed $(file_size "$PRN") bytes"

# The post-office sheet: the initialise sequence, the states three to a
# line, the zero byte of the reserved code and the form feed.
keys e
wait_for "Make sure your printer is on and the paper is aligned"
keys Enter
poll 10 ends_in 000d0a0c || fail "the post-office sheet does not end in NUL CR LF FF"
wait_for "    DOCS & TEXT    "
sheet="$(tr -d '\0' <"$PRN")"
[ "$(head -c 6 "$PRN" | od -An -tx1 | tr -d ' \n')" = 1b400d0a0d0a ] || fail "post-office start: $(head -c 8 "$PRN" | od -c)"
grep -aqF "     Alabama        AL         Louisiana      LA         Ohio           OH"$'\r' <<<"$sheet" ||
  fail "no line of Alabama, Louisiana and Ohio"
grep -aqF "    New Brunswick    NB      Ontario            ON    Yukon                 YK"$'\r' <<<"$sheet" ||
  fail "no line of New Brunswick, Ontario and Yukon"
size="$(file_size "$PRN")"

# The blank logging sheets: lines 01 to 50 and 51 to 99, 00, two footers.
keys i
wait_for "Make sure your printer is on and the paper is aligned"
keys Enter
poll 10 footers_are 3 ||
  fail "the blank sheets did not print their two footers"
poll 10 ends_in 0c1b40 || fail "the blank sheets do not end in FF ESC @"
numbers="$(printed_since "$size" | grep -ao '^[0-9][0-9] ________|' | cut -c1-2 | tr '\n' ' ')"
expected="$(for k in $(seq 1 100); do printf '%02d ' $((k % 100)); done)"
[ "$numbers" = "$expected" ] || fail "the blank sheets' numbers: $numbers"
wait_for "    DOCS & TEXT    "
size="$(file_size "$PRN")"

# The CQ WPX form from SUBMISSIONS 2: printed at once, back to the chooser.
keys p p
wait_for "   SUBMISSIONS 2   "
keys d
wait_for "Which report do you want for the"
keys a
poll 10 footers_are 4 || fail "no footer of the form"
poll 10 ends_in 0c1b40 || fail "the form does not end in FF ESC @"
form="$(printed_since "$size" | tr -d '\0')"
[ "$(printed_since "$size" | head -c 4 | od -An -tx1 | tr -d ' \n')" = 1b400d0a ] || fail "the form's start sequence"
grep -aqF "           "$'\x0e'"CQ WORLD WIDE WPX CONTEST, " <<<"$form" || fail "no double-wide title at column 12"
grep -aqF "  Jane Operator ()"$'\r' <<<"$form" || fail "no station line"
grep -aqF "  Hartford CT 06101     "$'\r' <<<"$form" || fail "no city line"
wait_for "Which report do you want for the"
keys q
status="$(wait_for_exit)"
[ "$status" = 0 ] || fail "reports ended with status $status"
[ ! -s "$E2E_HOME/stderr.txt" ] || fail "standard error: $(cat "$E2E_HOME/stderr.txt")"
echo "reference sheets and a blank entry form end to end: ok"
