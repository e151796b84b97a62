#!/usr/bin/env bash
# The reports program on inputs it cannot use and on printer commands that
# fail. The export of a log that is there but cannot be read (no permission,
# tried as the user nobody when the test runs as root; a FIFO; a directory;
# 64 GB of holes; an empty or short header) ends with status 1 and a message
# that says what the file is, quickly, and writes nothing; records whose
# fields are no valid values are told one a line on standard error with
# status 3, and neither file holds them. On the screens, the re-dupe of a
# FIFO names it and leaves DORVA-3.DTA as it was. A printer command that
# fails on a small printout ends the program with its status; one that is
# still at work at quitting is said to be waited for, and Esc stops the wait.
source "$(dirname "$0")/tmux_lib.sh"
REPORTS="$(realpath "$1")"
DATA="$E2E_HOME/data"
mkdir -p "$DATA"
# The user nobody must reach the data directory.
chmod 755 "$E2E_HOME" "$DATA"

# A contact of the log: the fields at their widths, 87 bytes.
record() {  # call date time band mode number
  printf '%-18s%-12s%-9s%-4s%-7s%-5s%-6s%-6s%-6s%-6s%5s%3s' "0000$1" "$1" "$2" "$3" "$4" "$5" \
    599 05 599 04 "$6" ''
}
good_log() {
  { record W1AW "06 Jan 26" 1700 "20 Mtr" CW 1; record K1ABC "06 Jan 26" 1701 "40 Mtr" CW 2; } \
    >"$DATA/DORVA-1.DTA"
}
printf '%-10s%-26s%-12s%-12s%-4s%78s' W9XYZ "CLUB SPRINT" RST ZONE 2026 '' >"$DATA/DORVA-2.DTA"
[ "$(file_size "$DATA/DORVA-2.DTA")" = 142 ] || fail "the header is not 142 bytes"
cp "$DATA/DORVA-2.DTA" "$E2E_HOME/header.good"

# export_fails WHY [AS...]: the Cabrillo export ends with status 1 within a
# few seconds, says WHY after the file's name, and writes no file.
export_fails() {
  local why="$1" status=0; shift
  timeout 10 "$@" "$REPORTS" --path "$DATA" --export cabrillo </dev/null >"$E2E_HOME/out.txt" \
    2>"$E2E_HOME/err.txt" || status=$?
  [ "$status" = 1 ] || fail "export of $why: status $status, $(cat "$E2E_HOME/err.txt")"
  grep -qxF "reports: $why" "$E2E_HOME/err.txt" || fail "export said: $(cat "$E2E_HOME/err.txt") not: $why"
  [ ! -e "$DATA/DORVA-5.CBR" ] || fail "export of $why wrote DORVA-5.CBR"
}

# --- No permission: a root process reads a file of mode 000, so the export
# runs as nobody when the test is root.
good_log
chmod 000 "$DATA/DORVA-1.DTA"
as_user=()
if [ "$(id -u)" = 0 ]; then
  if command -v setpriv >/dev/null && id nobody >/dev/null 2>&1; then
    as_user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
  else
    echo "SKIP: the unreadable log needs setpriv and the user nobody to run as" >&2
  fi
fi
if [ "$(id -u)" != 0 ] || [ "${#as_user[@]}" -gt 0 ]; then
  export_fails "$DATA/DORVA-1.DTA cannot be read: Permission denied" "${as_user[@]}"
fi
rm -f "$DATA/DORVA-1.DTA"

# --- Files that are no log, and a log longer than any contest's.
mkfifo "$DATA/DORVA-1.DTA"
export_fails "$DATA/DORVA-1.DTA is a FIFO"
rm -f "$DATA/DORVA-1.DTA"
mkdir "$DATA/DORVA-1.DTA"
export_fails "$DATA/DORVA-1.DTA is a directory"
rmdir "$DATA/DORVA-1.DTA"
truncate -s 64G "$DATA/DORVA-1.DTA"
export_fails "$DATA/DORVA-1.DTA is too large to be a contact log (more than 999999 records)"
rm -f "$DATA/DORVA-1.DTA"

# --- A header that is no whole record.
good_log
: >"$DATA/DORVA-2.DTA"
export_fails "$DATA/DORVA-2.DTA holds no whole contest header (0 of 142 bytes)"
head -c 100 "$E2E_HOME/header.good" >"$DATA/DORVA-2.DTA"
export_fails "$DATA/DORVA-2.DTA holds no whole contest header (100 of 142 bytes)"
cp "$E2E_HOME/header.good" "$DATA/DORVA-2.DTA"

# --- Fields that are no valid values: told one record a line, status 3.
{
  record W1AW "06 Jan 26" 1700 "20 Mtr" CW 1
  record K1ABC "31 Feb 26" 1701 "20 Mtr" CW 2
  record N2XX "06 Jan 26" 2599 "20 Mtr" CW 3
  record W3YY "06 Jan 26" 1703 EXTRA CW 4
  record "W4 ZZ" "06 Jan 26" 1704 "20 Mtr" CW 5
} >"$DATA/DORVA-1.DTA"
status=0
"$REPORTS" --path "$DATA" --export cabrillo </dev/null >"$E2E_HOME/out.txt" 2>"$E2E_HOME/err.txt" || status=$?
[ "$status" = 3 ] || fail "cabrillo of invalid fields: status $status $(cat "$E2E_HOME/err.txt")"
cat >"$E2E_HOME/expected.txt" <<EOF
record 2 left out: the date '31 Feb 26' is no date
record 3 left out: the time '2599' is no time
record 4 left out: the band 'EXTRA' is no band
record 5 left out: the call 'W4 ZZ' is no call sign
4 of 5 contacts not exported validly: 4 left out, 0 written without a field
EOF
cmp -s "$E2E_HOME/expected.txt" "$E2E_HOME/err.txt" || fail "cabrillo told: $(cat "$E2E_HOME/err.txt")"
[ "$(cat "$E2E_HOME/out.txt")" = "1 contact written to $DATA/DORVA-5.CBR" ] || fail "said: $(cat "$E2E_HOME/out.txt")"
[ "$(grep -c '^QSO: ' "$DATA/DORVA-5.CBR")" = 1 ] || fail "not one QSO: line: $(cat "$DATA/DORVA-5.CBR")"
! grep -aqE '0000-00-00|2599|EXTRA|W4' "$DATA/DORVA-5.CBR" || fail "garbage in: $(cat "$DATA/DORVA-5.CBR")"
status=0
"$REPORTS" --path "$DATA" --export adif --output - </dev/null >"$E2E_HOME/out.adi" 2>"$E2E_HOME/err.txt" || status=$?
[ "$status" = 3 ] || fail "adif of invalid fields: status $status $(cat "$E2E_HOME/err.txt")"
cat >"$E2E_HOME/expected.txt" <<EOF
record 2 written without QSO_DATE: the date '31 Feb 26' is no date
record 3 written without TIME_ON: the time '2599' is no time
record 4 written without BAND: the band 'EXTRA' is no band
record 5 left out: the call 'W4 ZZ' is no call sign
4 of 5 contacts not exported validly: 1 left out, 3 written without a field
EOF
cmp -s "$E2E_HOME/expected.txt" "$E2E_HOME/err.txt" || fail "adif told: $(cat "$E2E_HOME/err.txt")"
[ "$(grep -o '<EOR>' "$E2E_HOME/out.adi" | wc -l)" = 4 ] || fail "not four ADIF records: $(cat "$E2E_HOME/out.adi")"
grep -qF '<CALL:4>N2XX <QSO_DATE:8>20260106 <BAND:3>20m ' "$E2E_HOME/out.adi" || fail "N2XX: $(cat "$E2E_HOME/out.adi")"

# --- The re-dupe of a FIFO: named, and the older copy kept.
rm -f "$DATA/DORVA-1.DTA"
mkfifo "$DATA/DORVA-1.DTA"
printf 'OLDER COPY' >"$DATA/DORVA-3.DTA"
start_program "$REPORTS" --path "'$DATA'"
wait_for "REPORTS PROGRAM"
keys Space
wait_for "   MISCELLANEOUS   "
keys e
wait_for "is a FIFO"
wait_for "$DATA/DORVA-1.DTA"
[ "$(cat "$DATA/DORVA-3.DTA")" = "OLDER COPY" ] || fail "the re-dupe wrote DORVA-3.DTA"
keys x
wait_for "   MISCELLANEOUS   "
keys q
[ "$(wait_for_exit)" = 0 ] || fail "the reports program did not end well"
rm -f "$DATA/DORVA-1.DTA"
good_log

# print_and_quit PRINTER: the log sheet of all bands (a page: one write to the
# printer), then the program is quit from the report chooser.
print_and_quit() {
  restart_session
  start_command "$E2E_HOME" "'$REPORTS'" --sound off --printer "'$1'" --path "'$DATA'"
  wait_for "REPORTS PROGRAM"
  keys Space
  wait_for "   MISCELLANEOUS   "
  keys p p a
  wait_for "Which report do you want"
  keys c
  wait_for "Which report do you want"
  keys q
}

# --- A printer command that fails, however small the printout. It reads a
# line first, as "false" would not, so that the printout always reaches it.
print_and_quit "|head -n 1 >/dev/null; false"
status="$(wait_for_exit)"
[ "$status" = 1 ] || fail "failing printer command: status $status"
grep -qxF "reports: the printer command 'head -n 1 >/dev/null; false' has ended with status 1" \
  "$E2E_HOME/stderr.txt" || fail "the failing printer command said: $(cat "$E2E_HOME/stderr.txt")"

# --- A printer command still at work at quitting: said, and Esc stops the
# wait; the command, left running, is ended here by its own number.
print_and_quit "|echo \$\$ >$E2E_HOME/printer.pid; exec sleep 30"
wait_for "Waiting for the printer command 'echo"
wait_for "Press Esc to stop waiting"
has_exited && fail "the program did not wait for the printer command"
keys Escape
status="$(wait_for_exit 5)"
[ "$status" = 0 ] || fail "after Esc: status $status $(cat "$E2E_HOME/stderr.txt")"
kill "$(cat "$E2E_HOME/printer.pid")" 2>/dev/null || true
echo "PASS"
