#!/usr/bin/env bash
# The log sheets, the dupe sheet and the re-dupe on a contest the real
# logger wrote: a short Field Day of three contacts on two bands, the
# printer codes set up, the log sheet of 20 metres in the printer file byte
# for byte, the dupe sheet in call-sign order after it, and DORVA-3.DTA
# written over an older, longer copy; the log itself is left as it was.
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
log_sum="$(md5sum <"$LOG")"
# An older copy of another contest, longer than this log.
head -c $((87 * 10)) /dev/zero | tr '\0' 'Z' >"$DATA/DORVA-3.DTA"

# --- The reports program, its station set up: the log sheet of 20 metres,
# from the band picker.
reports_chooser "FIELD DAY"
keys d
wait_for "SELECT THE BAND"
type_text k; keys Enter
wait_for "   SUBMISSIONS 1   "

# The expected sheet, from the records' own dates, times and sent exchanges.
field() { local rec; rec="$(head -c $((87 * $1)) "$LOG" | tail -c 87)"; echo "${rec:$2:$3}"; }
trim() { local s="$1"; echo "${s%"${s##*[! ]}"}"; }
line() {  # record number, points
  printf '%-5s%-13s%-8s%-7s%-10s%-5s%-7s%-7s%-7s%-6s%s\r\n' "000$1" "$(field "$1" 18 12)" \
    "$(field "$1" 43 7)" "$(field "$1" 50 5)" "$(field "$1" 30 9)" "$(field "$1" 39 4)" \
    "$(trim "$(field "$1" 55 6)")" "$(trim "$(field "$1" 61 6)")" "$(trim "$(field "$1" 67 6)")" \
    "$(trim "$(field "$1" 73 6)")" "$2"
}
title="$(date -u +%Y) FIELD DAY Logsheet"
expected="$E2E_HOME/expected.prn"
{
  printf '\x1b@%s%*sPage 1\r\n\r\nCall Sign Used: W1XYZ     \r\n\r\n' "$title" $((68 - ${#title})) ''
  printf 'CONTACT%26sUTC%7sUTC\r\n' '' ''
  printf '#    CALL SIGN    BAND    MODE   Date      Time Received      Sent        Points\r\n'
  printf '%080d\r\n' 0 | tr 0 -
  line 1 " 2"
  line 2 " 2"
  printf '\r\n\x0fPrinted by: DORVA CONTEST LOG, a free software project - Ver. 910321\x00\x0c'
} >"$expected"
wait_for_size "$PRN" "$(file_size "$expected")"
cmp "$expected" "$PRN" >&2 || fail "the log sheet of 20 metres differs: $(od -c "$PRN" | head -40)"
sheet_size="$(file_size "$PRN")"

# The dupe sheet: the three calls in order, the footer at the end.
keys a
wait_for "Which report do you want for the FIELD DAY contest?"
keys b
dupe_printed() { tail -c +$((sheet_size + 1)) "$PRN" | grep -qa "Ver. 910321"; }
poll 10 dupe_printed || fail "no dupe sheet footer"
wait_for "Which report do you want for the FIELD DAY contest?"
dupe="$(tail -c +$((sheet_size + 1)) "$PRN" | tr -d '\0')"
calls="$(grep -ao '^000[0-9] [A-Z0-9]*' <<<"$dupe" | cut -c6- | tr '\n' ' ')"
[ "$calls" = "K1ABC N3GHI W2DEF " ] || fail "dupe sheet order: '$calls'"
grep -aq "Dupesheet" <<<"$dupe" || fail "no dupe sheet title"
[ "$(tail -c 1 "$PRN" | od -An -tx1 | tr -d ' ')" = 0c ] || fail "the dupe sheet does not end in a form feed"

# The re-dupe: the copy is the log, cut to its length (no repeats in it).
keys g
wait_for "   SUBMISSIONS 1   "
keys p p e
wait_for "   MISCELLANEOUS   "
wait_for_size "$DATA/DORVA-3.DTA" 261
cmp -s "$LOG" "$DATA/DORVA-3.DTA" || fail "DORVA-3.DTA differs from the log"
keys q
status="$(wait_for_exit)"
[ "$status" = 0 ] || fail "reports ended with status $status"
[ "$(md5sum <"$LOG")" = "$log_sum" ] || fail "the log was changed"
[ ! -s "$E2E_HOME/stderr.txt" ] || fail "standard error: $(cat "$E2E_HOME/stderr.txt")"
echo "log sheets, dupe sheet and re-dupe end to end: ok"
