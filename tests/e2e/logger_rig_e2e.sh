#!/usr/bin/env bash
# The logger following hamlib's dummy radio: the real rigctld -m 1 on a free
# loopback port, set with rigctl to 14.025 MHz CW and then 7.150 MHz LSB, a
# contact logged after each with the band and mode checked in the records;
# a frequency outside the bands on the status line with the cursor left
# alone, and the daemon stopped and started again.
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/logger_steps.sh"
source "$(dirname "$0")/rig_steps.sh"
LOGGER="$(realpath "$1")"
DATA="$E2E_HOME/cqww"
mkdir -p "$DATA"
trap 'stop_rigctld; e2e_cleanup' EXIT

# The record of contact N (from 1) of the log.
record() { dd if="$DATA/DORVA-1.DTA" bs=87 skip="$(($1 - 1))" count=1 2>/dev/null; }
# The cursor mark " * " at the chart cell of a band row and mode column
# (the frame's line characters made one byte, so that columns are bytes).
cursor_at() {
  screen_text | sed -n "${1}p" | sed 's/[║╟╢]/|/g' | cut -c"$2-$(($2 + 2))" | grep -qxF ' * '
}

start_rigctld
rig F 14025000 M CW 500 >/dev/null
start_program "$LOGGER" --rig "127.0.0.1:$RIG_PORT"
wait_for "CONTEST LOG"
keys Space
wait_for "SET THE CLOCK TO UTC TIME"
keys y
wait_for "SELECT THE DIRECTORY"
type_text "$DATA"; keys Enter
new_contest W1AW p
expect_row 23 "RIG 14025.00 kHz CW"
poll 5 cursor_at 13 18 || fail "the cursor is not on 20 m CODE"

# The RST field fills 599 on CW: the mode the radio gave.
type_text "K1ABC"; keys Enter Enter
type_text "5"; keys Enter
wait_for_size "$DATA/DORVA-1.DTA" 87

rig F 7150000 M LSB 2400 >/dev/null
expect_row 23 "RIG 7150.00 kHz LSB"
poll 5 cursor_at 15 12 || fail "the cursor is not on 40 m VOICE"
type_text "K2DEF"; keys Enter Enter
type_text "4"; keys Enter
wait_for_size "$DATA/DORVA-1.DTA" 174

first="$(record 1)"
second="$(record 2)"
[ "${first:43:12}" = "20 Mtr CW   " ] || fail "first contact's band and mode: '${first:43:12}'"
[ "${first:55:6}" = "599   " ] || fail "first contact's report: '${first:55:6}'"
[ "${second:43:12}" = "40 Mtr VOICE" ] || fail "second contact's band and mode: '${second:43:12}'"
[ "${second:55:6}" = "59    " ] || fail "second contact's report: '${second:55:6}'"
# Each contact counted in its cell: 1 under CODE on 20 m, 1 under VOICE on 40 m.
expect_row 13 "20  Mtr   -     1"
expect_row 15 "40  Mtr   1"

# 17 m has no row: the status line says so and the cursor stays, so the
# next contact is logged on 40 m VOICE still.
rig F 18100000 >/dev/null
expect_row 23 "RIG 18100.00 kHz OUT OF BAND"
type_text "K3GHI"; keys Enter Enter
type_text "3"; keys Enter
wait_for_size "$DATA/DORVA-1.DTA" 261
third="$(record 3)"
[ "${third:43:12}" = "40 Mtr VOICE" ] || fail "third contact's band and mode: '${third:43:12}'"
# The radio's exact frequency of each contact, by record number, in the
# file beside the log, the log's own records unchanged in size.
expected_frequencies="$(printf '   14025000\n    7150000\n   18100000\n')"
[ "$(cat "$DATA/DORVA-F.DTA")" = "$expected_frequencies" ] || fail "the frequency file: '$(cat "$DATA/DORVA-F.DTA")'"

# The daemon goes away: logging goes on by hand; it comes back on its port.
stop_rigctld
expect_row 23 "RIG LOST: LOGGING BY HAND"
keys Up
poll 5 cursor_at 14 12 || fail "the arrows no longer move the cursor"
start_rigctld "$RIG_PORT"
rig F 21025000 M CW 500 >/dev/null
expect_row 23 "RIG 21025.00 kHz CW" 10
poll 5 cursor_at 12 18 || fail "the cursor did not follow the radio again"
echo "logger following rigctld end to end: ok"
