#!/usr/bin/env bash
# The radio's exact frequencies through a kill -9: position A of a contest
# shared through a real redis-server follows hamlib's dummy radio (the real
# rigctld -m 1); two contacts are logged at frequencies set with rigctl and a
# third is half typed when the logger is killed with kill -9; restored, it
# logs two more at other frequencies. Every contact has its frequency in
# DORVA-F.DTA, the Cabrillo export's QSO lines give each in kHz, and the
# club's log that reports --merge writes from the stream has them too.
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/logger_steps.sh"
LOGGER="$(realpath "$1")"
REPORTS="$(dirname "$LOGGER")/reports"
source "$(dirname "$0")/rig_steps.sh"
source "$(dirname "$0")/share_steps.sh"
DATA="$E2E_HOME/a"
LOG="$DATA/DORVA-1.DTA"
mkdir -p "$DATA"

trap 'stop_rigctld; redis_cleanup' EXIT

# position_a: the logger of position A following the radio, up to the
# restoration question.
position_a() {
  E2E_SESSION=A
  logger_through_directory "$LOGGER" "$DATA" --rig "127.0.0.1:$RIG_PORT" \
    --share "redis://127.0.0.1:$PORT/FD" --station A --share-password-file "'$E2E_HOME/password'"
}

# tuned HERTZ SHOWN: the radio set to HERTZ on CW, and the status line
# following it.
tuned() {
  rig F "$1" M CW 500
  expect_row 23 "RIG $2 kHz CW" 10
}

# contact N CALL ZONE: contact N logged (the RST filled on CW).
contact() {
  type_text "$2"; keys Enter Enter
  type_text "$3"; keys Enter
  wait_for_size "$LOG" $(($1 * 87))
}

# The stream's frequency entries, one "STATION RECORD HERTZ" line each.
frequency_entries() {
  rcli --raw XRANGE FD - + | awk '
    /^station$/ { getline s; next } /^record$/ { getline r; next }
    /^frequency$/ { getline f; print s, r, f }' | sort
}

start_redis
start_rigctld
rig F 14025000 M CW 500
position_a
new_contest W1AW p
expect_row 25 "Shared as A: up"
tuned 14025000 14025.00
contact 1 K1ABC 5
tuned 7025300 7025.30
contact 2 K2DEF 4
# A third contact half typed when the power goes.
tuned 3525000 3525.00
type_text "K3GHI"; keys Enter
sleep 0.2
kill -9 "$(program_pid)"
sleep 0.2
[ "$(file_size "$LOG")" = 174 ] || fail "the log is $(file_size "$LOG") bytes after the kill"

restart_session
rig F 21025000 M CW 500
position_a
restore_contest
expect_row 25 "Shared as A: up"
tuned 21025000 21025.00
contact 3 K3GHI 3
tuned 28025500 28025.50
contact 4 K4JKL 2

expected="$(printf '   14025000\n    7025300\n   21025000\n   28025500\n')"
[ "$(cat "$DATA/DORVA-F.DTA")" = "$expected" ] || fail "the frequency file: '$(cat "$DATA/DORVA-F.DTA")'"

# The Cabrillo QSO lines, each with its radio's frequency in kHz.
"$REPORTS" --path "$DATA" --export cabrillo --output "$E2E_HOME/a.log" </dev/null >/dev/null 2>"$E2E_HOME/err.txt" \
  || fail "cabrillo export: $(cat "$E2E_HOME/err.txt")"
qso_lines() { grep '^QSO:' "$1" | cut -c 1-13; }
wanted="$(printf 'QSO: 14025 CW\nQSO:  7025 CW\nQSO: 21025 CW\nQSO: 28025 CW\n')"
[ "$(qso_lines "$E2E_HOME/a.log")" = "$wanted" ] || fail "the QSO lines: $(qso_lines "$E2E_HOME/a.log" | tr '\n' ';')"
grep -q '^QSO: 14025 CW .* K1ABC ' "$E2E_HOME/a.log" || fail "K1ABC's line: $(grep K1ABC "$E2E_HOME/a.log")"
grep -q '^QSO: 21025 CW .* K3GHI ' "$E2E_HOME/a.log" || fail "K3GHI's line: $(grep K3GHI "$E2E_HOME/a.log")"

# The stream has every frequency, those sent before the kill and after, and
# the club's log merged from it gives them in its own Cabrillo file.
poll 10 eval '[ "$(frequency_entries | wc -l)" -ge 4 ]' || fail "the stream's frequencies: $(frequency_entries | tr '\n' ';')"
[ "$(frequency_entries | sort -u)" = "$(printf 'A 1 14025000\nA 2 7025300\nA 3 21025000\nA 4 28025500\n')" ] ||
  fail "the stream's frequencies: $(frequency_entries | tr '\n' ';')"
CLUB="$E2E_HOME/club"
mkdir -p "$CLUB"
out="$("$REPORTS" --path "$CLUB" --merge "redis://127.0.0.1:$PORT/FD" --share-password-file "$E2E_HOME/password" 2>&1)" ||
  fail "reports --merge: $out"
[ "$out" = "4 contacts of 1 position (A) written to $CLUB/DORVA-1.DTA" ] || fail "reports --merge said: $out"
[ "$(cat "$CLUB/DORVA-F.DTA")" = "$expected" ] || fail "the club's frequency file: '$(cat "$CLUB/DORVA-F.DTA")'"
"$REPORTS" --path "$CLUB" --export cabrillo --output "$E2E_HOME/club.log" </dev/null >/dev/null 2>"$E2E_HOME/err.txt" \
  || fail "the club's cabrillo export: $(cat "$E2E_HOME/err.txt")"
[ "$(qso_lines "$E2E_HOME/club.log")" = "$wanted" ] || fail "the club's QSO lines: $(qso_lines "$E2E_HOME/club.log" | tr '\n' ';')"
echo "the radio's frequencies through kill -9, the export and the merge: ok"
