#!/usr/bin/env bash
# Morse from the real logger, measured from outside in the WAV file of
# --sound wav: the banks written with dorva-banks, a message sent from the
# CW wait at speed 20, the speed changed with dorva-banks while the logger
# waits, the same message sent again at 64, and the contact logged after.
source "$(dirname "$0")/tmux_lib.sh"
LOGGER="$(realpath "$1")"
BANKS="$(realpath "$2")"
DATA="$E2E_HOME/cqww"
DRIVE_A="$E2E_HOME/drive-a"
WAV="$E2E_HOME/cw.wav"
mkdir -p "$DATA"

"$BANKS" --drive-a "$DRIVE_A" set 1 "NA NA" >/dev/null
"$BANKS" --drive-a "$DRIVE_A" speed 20 >/dev/null

start_command "$E2E_HOME" "'$LOGGER'" --sound "'wav:$WAV'" --printer "'$E2E_HOME/printer.prn'" \
  --drive-a "'$DRIVE_A'"
wait_for "CONTEST LOG"
keys Space
wait_for "SET THE CLOCK TO UTC TIME"
keys y
wait_for "SELECT THE DIRECTORY"
type_text "$DATA"; keys Enter
wait_for "DATA RESTORATION"
keys n
wait_for "PRINTOUT"
keys n
wait_for "Enter your call sign here:"
type_text "W1AW"; keys Enter
wait_for "SELECT A CONTEST"
keys p
wait_for "Station  Call"
type_text "CW"; keys Enter
poll 5 row_shows 23 "[CW]" || fail "CW did not switch Morse sending on"
type_text "K1ABC"; keys Enter Enter
type_text "5"; keys Enter
# The CW wait: "[CW]" blinks on the status line.
cw_blinks() {
  tmux -L "$E2E_SOCKET" capture-pane -p -e -t "$E2E_SESSION" | sed -n 23p |
    grep -qF $'\e[5m\e[91m[CW]'
}
poll 5 cw_blinks || fail "the contact did not reach the CW wait"

# The WAV file's runs of tone (T) and silence (S), in milliseconds.
runs() {
  od -An -v -td2 -w2 -j44 "$WAV" | awk '
    { sound = ($1 != 0); if (NR > 1 && sound != last) { printf "%s %.3f\n", last ? "T" : "S", n / 22.05; n = 0 }
      last = sound; n++ }
    END { if (NR > 0) printf "%s %.3f\n", last ? "T" : "S", n / 22.05 }'
}
# send_bank_1 WHEN: Ctrl-F1 from the CW wait; the message is in the file,
# whole, once the file has stopped growing.
grown_past() { [ "$(file_size "$WAV")" -gt "$1" ]; }
send_bank_1() {
  local before; before="$(file_size "$WAV")"
  keys C-F1
  poll 5 grown_past "$before" || fail "Ctrl-F1 sent nothing at $1"
  local size=-1 i
  for ((i = 0; i < 25; i++)); do
    [ "$(file_size "$WAV")" = "$size" ] && return 0
    size="$(file_size "$WAV")"
    sleep 0.2
  done
  fail "the message at $1 was still growing after 5 s"
}
[ "$(file_size "$WAV")" = 44 ] || fail "sound before any message: $(file_size "$WAV") bytes"
send_bank_1 "speed 20"
"$BANKS" --drive-a "$DRIVE_A" speed 64 >/dev/null
send_bank_1 "speed 64"

# Speed 20: a dot is 87.5 ms of tone and 12.5 of rest, a dash 175 and 25,
# a character gap 2/13 s, a word space 200 ms. Speed 64: a dot of 31.25 ms
# (27.34 + 3.91), a dash of 62.5 (54.69 + 7.81), the gap a note of length
# 43, the word space 62.5 ms.
expected="$(awk 'BEGIN {
  gap = 2000 / 13
  n = "T 175|S 25|T 87.5|S " 12.5 + gap; a = "T 87.5|S 12.5|T 175|S " 25 + gap
  printf "%s|%s|%s|%s|", n, "T 87.5|S 12.5|T 175|S " 25 + gap + 200, n, a
  dot = 31.25 * 7 / 8; dot_rest = 31.25 / 8; dash = 62.5 * 7 / 8; dash_rest = 62.5 / 8; gap = 2000 / 43
  n = "T " dash "|S " dash_rest "|T " dot "|S " dot_rest + gap
  printf "%s|T %s|S %s|T %s|S %s|", n, dot, dot_rest, dash, dash_rest + gap + 62.5
  printf "%s|T %s|S %s|T %s|S %s", n, dot, dot_rest, dash, dash_rest + gap }' | tr '|' '\n')"
measured="$(runs)"
paste <(echo "$expected") <(echo "$measured") | awk -v count="$(wc -l <<<"$measured")" '
  { if ($1 != $3 || $2 - $4 > 1 || $4 - $2 > 1) { print "run " NR ": expected " $1 " " $2 " ms, measured " $3 " " $4; bad = 1 } }
  END { if (NR != count || NR != 32) { print "expected 32 runs, measured " count; bad = 1 } exit bad }' ||
  fail "the Morse timing in the WAV file"

keys Enter
wait_for_size "$DATA/DORVA-1.DTA" 87
rec="$(cat "$DATA/DORVA-1.DTA")"
[ "${rec:18:12}" = "K1ABC       " ] || fail "the contact after the messages: '${rec:18:12}'"
echo "Morse timing end to end: ok"
