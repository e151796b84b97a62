#!/usr/bin/env bash
# The set-up of a generic contest in the real logger, ending with the
# contest header on disk byte for byte and a contact with one exchange.
source "$(dirname "$0")/tmux_lib.sh"
LOGGER="$1"
DATA="$E2E_HOME/sprint"
mkdir -p "$DATA"

start_program "$LOGGER"
wait_for "CONTEST LOG"
keys Enter
wait_for "SET THE CLOCK TO UTC TIME"
keys Y
wait_for "SELECT THE DIRECTORY"
type_text "$DATA/"; keys Enter
wait_for "DATA RESTORATION"
keys Enter
wait_for "PRINTOUT"
keys N
wait_for "Enter your call sign here:"
type_text "K1A"; keys Enter
wait_for "BAD CALL SIGN"
type_text "ka1abcd"; keys Enter
wait_for "SELECT A CONTEST"
keys x
wait_for "NAME OF THE CONTEST"
type_text "My Sprint"; keys Enter
wait_for "SECOND PIECE OF INFORMATION"
type_text "rst"; keys Enter
wait_for "THIRD PIECE OF INFORMATION"
keys Enter
wait_for "DUPING INSTRUCTIONS"
expect_row 9 "(1) Dupe everything?"
keys 2
wait_for "Station  Call"
expect_row 1 "MY SPRINT"
expect_row 20 "RST:"

year="$(date -u +%Y)"
expected="KA1ABCD   MY SPRINT                 RST                     ${year}N2"
expected+="0   0   0   0   0   0   0   0   0   1   "
expected+=" 0   0   0   0   0   0   0   0   0  "
[ "$(file_size "$DATA/DORVA-2.DTA")" = 142 ] || fail "header size"
[ "$(cat "$DATA/DORVA-2.DTA")" = "$expected" ] || fail "header bytes: '$(cat "$DATA/DORVA-2.DTA")'"

# One exchange only: the contact is logged right after it, with "59" for
# an RST field on VOICE.
type_text "W9XYZ"; keys Enter Enter
wait_for_size "$DATA/DORVA-1.DTA" 87
sleep 0.3
[ "$(file_size "$DATA/DORVA-1.DTA")" = 87 ] || fail "contact not logged exactly once"
rec="$(cat "$DATA/DORVA-1.DTA")"
[ "${rec:0:18}" = "0400W9XYZ         " ] || fail "key: '${rec:0:18}'"
[ "${rec:55:12}" = "59          " ] || fail "exchange: '${rec:55:12}'"
echo "generic set-up end to end: ok"
