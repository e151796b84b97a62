#!/usr/bin/env bash
# The command-line export of the reports program, on a Field Day the real
# logger wrote: two contacts (one VOICE, one CW) and a time-off break. The
# export runs with no terminal at all (standard input from /dev/null, the
# output into files); the Cabrillo file's QSO: lines are built here from
# the fields the logger stored, the ADIF file's records counted, the menu's
# Cabrillo file compared with the command's, and the failures end with a
# message and a non-zero status.
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/logger_steps.sh"
LOGGER="$1"
REPORTS="$2"
DATA="$E2E_HOME/fd"

# --- The logger: a VOICE contact on 23 cm, a break, a CW contact.
logger_new_directory "$LOGGER" "$DATA"
new_contest W1XYZ a
# F8: the class and section this station sends.
keys F8
type_text 3A; keys Enter; type_text EMA; keys Enter
wait_for "EMA"
type_text K1ABC; keys Enter; type_text 2A; keys Enter; type_text CT; keys Enter
wait_for_size "$DATA/DORVA-1.DTA" 87
keys F6
wait_for "Time  off"
keys F6
wait_for_size "$DATA/DORVA-1.DTA" 174
wait_for "Station  Call"
keys Right
type_text W2XYZ; keys Enter; type_text 1B; keys Enter; type_text NNJ; keys Enter
wait_for_size "$DATA/DORVA-1.DTA" 261
quit_logger
cp "$DATA/DORVA-1.DTA" "$E2E_HOME/log.before"

trimmed() { sed 's/ *$//'; }
# "27 Jun 26" and the header's "2026" as 2026-06-27.
iso_date() {
  local date year months="JanFebMarAprMayJunJulAugSepOctNovDec" i
  date="$(record_field "$DATA/DORVA-1.DTA" "$1" 87 30 9)"
  year="$(record_field "$DATA/DORVA-2.DTA" 1 142 60 4)"
  for ((i = 0; i < 12; i++)); do
    [ "${months:$((i * 3)):3}" = "${date:3:3}" ] && break
  done
  printf '%s-%02d-%s' "$year" $((i + 1)) "${date:0:2}"
}
# A stored field, trimmed, or "-" when it is empty.
part() { local text; text="$(record_field "$DATA/DORVA-1.DTA" "$1" 87 "$2" 6 | trimmed)"; echo "${text:--}"; }
# The QSO: line of record K, worked on 23 cm in MODE: the sent class and
# section, as the logger stored them, in the Field Day template's columns.
qso() {
  local log="$DATA/DORVA-1.DTA"
  printf 'QSO:  1.2G %s %s %s %-13s %-3s %-3s %-13s %-3s %s\r\n' "$2" "$(iso_date "$1")" \
    "$(record_field "$log" "$1" 87 39 4)" W1XYZ "$(part "$1" 67)" "$(part "$1" 73)" \
    "$(record_field "$log" "$1" 87 18 12 | trimmed)" "$(part "$1" 55)" "$(part "$1" 61)"
}

# --- The export, with no terminal.
"$REPORTS" --path "$DATA" --export cabrillo --output "$E2E_HOME/w1xyz.log" --category-operator multi-op \
  </dev/null >"$E2E_HOME/out.txt" 2>"$E2E_HOME/err.txt" || fail "cabrillo export: status $? $(cat "$E2E_HOME/err.txt")"
[ "$(record_field "$DATA/DORVA-1.DTA" 1 87 67 12)" = "3A    EMA   " ] || fail "the sent exchange was not stored"
[ "$(cat "$E2E_HOME/out.txt")" = "2 contacts written to $E2E_HOME/w1xyz.log" ] \
  || fail "cabrillo export said: $(cat "$E2E_HOME/out.txt")"
[ ! -s "$E2E_HOME/err.txt" ] || fail "cabrillo export complained: $(cat "$E2E_HOME/err.txt")"
cabrillo="$E2E_HOME/w1xyz.log"
[ "$(head -c 19 "$cabrillo")" = "$(printf 'START-OF-LOG: 3.0\r\n')" ] || fail "no START-OF-LOG: $(head -3 "$cabrillo")"
for tag in "CALLSIGN: W1XYZ" "CONTEST: ARRL-FD" "CATEGORY-OPERATOR: MULTI-OP" "CATEGORY-BAND: 1.2G" \
           "CATEGORY-MODE: MIXED" "CLAIMED-SCORE: 3"; do
  grep -qxF "$(printf '%s\r' "$tag")" "$cabrillo" || fail "no '$tag' in: $(cat -A "$cabrillo")"
done
{ qso 1 PH; qso 3 CW; printf 'END-OF-LOG:\r\n'; } >"$E2E_HOME/expected.qso"
grep -a -A9 '^QSO: ' "$cabrillo" >"$E2E_HOME/got.qso" || true
cmp -s "$E2E_HOME/expected.qso" "$E2E_HOME/got.qso" \
  || fail "the QSO: lines differ: $(cat -A "$E2E_HOME/got.qso") expected $(cat -A "$E2E_HOME/expected.qso")"

# ADIF onto standard output; the default file of the data directory.
"$REPORTS" --path "$DATA" --export adif --output - </dev/null >"$E2E_HOME/w1xyz.adi" 2>"$E2E_HOME/err.txt" \
  || fail "adif export: status $? $(cat "$E2E_HOME/err.txt")"
[ "$(grep -o '<EOR>' "$E2E_HOME/w1xyz.adi" | wc -l)" = 2 ] || fail "not two ADIF records: $(cat "$E2E_HOME/w1xyz.adi")"
grep -qF '<ADIF_VER:5>3.1.4 ' "$E2E_HOME/w1xyz.adi" || fail "no ADIF_VER"
grep -qF '<CALL:5>K1ABC <QSO_DATE:8>' "$E2E_HOME/w1xyz.adi" || fail "no K1ABC record"
grep -qF '<BAND:4>23cm <MODE:2>CW ' "$E2E_HOME/w1xyz.adi" || fail "no CW record on 23 cm"
"$REPORTS" --path "$DATA" --export ADIF </dev/null >/dev/null 2>&1 || fail "adif into the data directory"
[ -s "$DATA/DORVA-5.ADI" ] || fail "no DORVA-5.ADI in the data directory"
cmp -s "$E2E_HOME/log.before" "$DATA/DORVA-1.DTA" || fail "the export changed the contact log"

# --- The same Cabrillo file from the conversion menu of the screens.
restart_session
start_program "$REPORTS" --path "'$DATA'" --category-operator multi-op
wait_for "REPORTS PROGRAM"
keys Space
wait_for "   MISCELLANEOUS   "
keys f
wait_for "DATA CONVERSION"
expect_row 5 "(E) Cabrillo 3.0 file"
keys e
wait_for "   MISCELLANEOUS   "
cmp -s "$cabrillo" "$DATA/DORVA-5.CBR" || fail "the menu's Cabrillo file differs: $(cat -A "$DATA/DORVA-5.CBR")"
keys q
status="$(wait_for_exit)"
[ "$status" = 0 ] || fail "the reports program ended with status $status"

# --- Failures: a message on standard error and a non-zero status.
expect_failure() {
  local want="$1"; shift
  local status=0
  "$REPORTS" "$@" </dev/null >/dev/null 2>"$E2E_HOME/err.txt" || status=$?
  [ "$status" != 0 ] || fail "'$*' succeeded"
  grep -qF -- "$want" "$E2E_HOME/err.txt" || fail "'$*' said: $(cat "$E2E_HOME/err.txt")"
}
expect_failure "no contact log $E2E_HOME/nowhere/DORVA-1.DTA to export" --path "$E2E_HOME/nowhere" --export cabrillo
expect_failure "--export takes cabrillo or adif, not 'edi'" --path "$DATA" --export edi
expect_failure "cannot be written" --path "$DATA" --export adif --output "$E2E_HOME/no/such/dir/x.adi"
expect_failure "CATEGORY-POWER takes HIGH, LOW, QRP" --path "$DATA" --export cabrillo --category-power kilowatt
echo "PASS"
