#!/usr/bin/env bash
# The files the reports program writes are replaced whole. On a long log
# (a Field Day the real logger wrote, its three contacts copied over and
# over), the export, the re-dupe, the conversion and the test disk are each
# killed with SIGKILL the moment their file first changes, and at a few
# moments while they run: every time, the older file is there as it was or
# the new one is complete, never a part of either; the next run that ends
# leaves no temporary file behind. The export
# never writes onto a file it reads, whatever name reaches it: status 2, and
# the file is as it was.
# Usage: reports_replace_whole_e2e.sh LOGGER REPORTS
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/logger_steps.sh"
LOGGER="$1"
REPORTS="$(realpath "$2")"
DATA="$E2E_HOME/fd"
LOG="$DATA/DORVA-1.DTA"
DRIVE_A="$E2E_HOME/drive-a"
# Moments of the kills, in seconds after the key (or the start) that sets
# the writing going: from before it begins to past its end on a quiet
# machine.
MOMENTS="0.05 0.15 0.3 0.5 0.8"

short_field_day "$LOGGER" "$DATA"
# 3 x 2^15 = 98304 records, 8.5 MB.
for _ in $(seq 15); do cat "$LOG" "$LOG" >"$LOG.new"; mv "$LOG.new" "$LOG"; done
printf '%-151s' " 27    64" >"$DATA/DORVACON.FIG"
for f in DORVA-1.DTA DORVA-2.DTA DORVACON.FIG; do cp "$DATA/$f" "$E2E_HOME/$f.before"; done

# Every data file is as it was.
data_unchanged() {
  local f
  for f in DORVA-1.DTA DORVA-2.DTA DORVACON.FIG; do
    cmp -s "$DATA/$f" "$E2E_HOME/$f.before" || fail "$f was changed $1"
  done
}
# No temporary file is left in FOLDER.
no_left_overs() {
  local left
  left="$(ls -A "$1" | grep '\.new-' || true)"
  [ -z "$left" ] || fail "temporary files left in $1: $left"
}
# kill_when_changed PID FILE SAME: SIGKILL to PID the moment FILE is empty,
# missing or no longer the file SAME (a hard link to the older file) names,
# or at once when PID has ended. Only shell builtins, so the kill comes
# within microseconds of the change.
kill_when_changed() {
  local pid="$1" file="$2" same="$3" end=$((SECONDS + 60))
  while ((SECONDS < end)) && [ -s "$file" ] && [ "$file" -ef "$same" ]; do
    kill -0 "$pid" 2>/dev/null || return 0
  done
  kill -9 "$pid" 2>/dev/null || true
}
# FILE is one of the files named after it, byte for byte.
is_one_of() {
  local file="$1" what="$2" other; shift 2
  for other in "$@"; do cmp -s "$file" "$other" && return 0; done
  fail "$what is $(file_size "$file") bytes, neither the older file nor the new one whole"
}

# --- --output onto a data file, by its own name, another spelling, a hard
# link and a symbolic link: refused with status 2, nothing written.
mkdir -p "$E2E_HOME/elsewhere"
ln "$LOG" "$E2E_HOME/elsewhere/log.adi"
ln -s "$DATA/DORVA-2.DTA" "$E2E_HOME/elsewhere/header.cbr"
for output in "$DATA/DORVA-1.DTA" "$DATA/DORVA-2.DTA" "$DATA/DORVACON.FIG" "$E2E_HOME/elsewhere/../fd/DORVA-1.DTA" \
  "$E2E_HOME/elsewhere/log.adi" "$E2E_HOME/elsewhere/header.cbr"; do
  for format in adif cabrillo; do
    status=0
    "$REPORTS" --path "$DATA" --export "$format" --output "$output" </dev/null >"$E2E_HOME/out.txt" \
      2>"$E2E_HOME/err.txt" || status=$?
    [ "$status" = 2 ] || fail "--export $format --output $output ended with status $status"
    grep -qF -- "--output $output" "$E2E_HOME/err.txt" && grep -qF "a file the export reads" "$E2E_HOME/err.txt" || fail "--output $output said: $(cat "$E2E_HOME/err.txt")"
    [ ! -s "$E2E_HOME/out.txt" ] || fail "--output $output said: $(cat "$E2E_HOME/out.txt")"
    data_unchanged "by --export $format --output $output"
  done
done
[ -L "$E2E_HOME/elsewhere/header.cbr" ] || fail "the symbolic link was replaced"
no_left_overs "$DATA"

# --- The export, killed. The older file is a Cabrillo file of another log.
CBR="$DATA/DORVA-5.CBR"
"$REPORTS" --path "$DATA" --export cabrillo --output "$E2E_HOME/whole.cbr" </dev/null >/dev/null
tail -n 1 "$E2E_HOME/whole.cbr" | grep -q '^END-OF-LOG:' || fail "the export has no END-OF-LOG"
printf 'START-OF-LOG: 3.0\r\nQSO: an older log\r\nEND-OF-LOG:\r\n' >"$E2E_HOME/older.cbr"
for moment in changed $MOMENTS; do
  cp "$E2E_HOME/older.cbr" "$CBR"
  rm -f "$E2E_HOME/same"
  ln "$CBR" "$E2E_HOME/same"
  "$REPORTS" --path "$DATA" --export cabrillo </dev/null >/dev/null 2>&1 &
  pid=$!
  if [ "$moment" = changed ]; then
    kill_when_changed "$pid" "$CBR" "$E2E_HOME/same"
  else
    sleep "$moment"
    kill -9 "$pid" 2>/dev/null || true
  fi
  wait "$pid" 2>/dev/null || true
  is_one_of "$CBR" "DORVA-5.CBR killed ($moment)" "$E2E_HOME/older.cbr" "$E2E_HOME/whole.cbr"
done
"$REPORTS" --path "$DATA" --export cabrillo </dev/null >/dev/null
cmp -s "$CBR" "$E2E_HOME/whole.cbr" || fail "the last export differs"
no_left_overs "$DATA"
data_unchanged "by the export"

# The MISCELLANEOUS page of a new run of the reports program on DATA; the
# test disk always draws the same contest.
miscellaneous() {
  restart_session
  start_program "$REPORTS" --path "'$DATA'" --seed 7
  wait_for "REPORTS PROGRAM"
  keys Space
  wait_for "   MISCELLANEOUS   "
}
# kill_program WHEN FILE: SIGKILL to the program in the session the moment
# FILE changes ("changed") or after WHEN seconds.
kill_program() {
  local pid; pid="$(program_pid)"
  if [ "$1" = changed ]; then
    rm -f "$E2E_HOME/same"
    ln "$2" "$E2E_HOME/same"
    keys "${@:3}"
    kill_when_changed "$pid" "$2" "$E2E_HOME/same"
  else
    keys "${@:3}"
    sleep "$1"
    kill -9 "$pid" 2>/dev/null || true
  fi
  poll 10 has_exited || fail "the killed program is still there"
}
# run_whole KEYS...: the page's entry run to its end. Keys are dropped while
# it runs, so Q goes again until the program has ended from the page.
run_whole() {
  local i
  miscellaneous
  keys "$@"
  for ((i = 0; i < 120; i++)); do
    keys q
    poll 1 has_exited && return 0
  done
  fail "the reports program never came back to its page"
}

# --- The re-dupe (E) and the conversion (F, layout A), killed.
for entry in "DORVA-3.DTA e" "DORVA-5.DTA f a"; do
  set -- $entry
  file="$DATA/$1"; shift
  head -c $((87 * 10)) /dev/zero | tr '\0' 'Z' >"$E2E_HOME/older"
  cp "$E2E_HOME/older" "$file"
  run_whole "$@"
  cp "$file" "$E2E_HOME/whole"
  cmp -s "$file" "$E2E_HOME/older" && fail "$file was not written"
  for moment in changed $MOMENTS; do
    cp "$E2E_HOME/older" "$file"
    miscellaneous
    kill_program "$moment" "$file" "$@"
    is_one_of "$file" "$(basename "$file") killed ($moment)" "$E2E_HOME/older" "$E2E_HOME/whole"
  done
  cp "$E2E_HOME/older" "$file"
  run_whole "$@"
  cmp -s "$file" "$E2E_HOME/whole" || fail "the last $(basename "$file") differs"
  no_left_overs "$DATA"
  data_unchanged "by $(basename "$file")"
done

# --- The test disk (B), 9999 contacts over an older contest on drive A:,
# killed.
mkdir -p "$DRIVE_A"
head -c $((87 * 10)) /dev/zero | tr '\0' 'x' >"$E2E_HOME/older.log"
head -c 142 /dev/zero | tr '\0' 'h' >"$E2E_HOME/older.header"
# The test disk's keys, after the entry's own.
DISK_KEYS=(Space y 9 9 9 9 Enter)
older_contest() {
  cp "$E2E_HOME/older.log" "$DRIVE_A/DORVA-1.DTA"
  cp "$E2E_HOME/older.header" "$DRIVE_A/DORVA-2.DTA"
}
older_contest
run_whole b "${DISK_KEYS[@]}"
[ "$(file_size "$DRIVE_A/DORVA-1.DTA")" = $((87 * 9999)) ] || fail "the test disk's log is $(file_size "$DRIVE_A/DORVA-1.DTA") bytes"
cmp -s "$DRIVE_A/DORVA-2.DTA" "$E2E_HOME/older.header" && fail "the test disk wrote no header"
cp "$DRIVE_A/DORVA-1.DTA" "$E2E_HOME/whole.log"
cp "$DRIVE_A/DORVA-2.DTA" "$E2E_HOME/whole.header"
for moment in changed $MOMENTS; do
  older_contest
  miscellaneous
  kill_program "$moment" "$DRIVE_A/DORVA-1.DTA" b "${DISK_KEYS[@]}"
  is_one_of "$DRIVE_A/DORVA-1.DTA" "drive A:'s log killed ($moment)" "$E2E_HOME/older.log" "$E2E_HOME/whole.log"
  is_one_of "$DRIVE_A/DORVA-2.DTA" "drive A:'s header killed ($moment)" "$E2E_HOME/older.header" \
    "$E2E_HOME/whole.header"
done
older_contest
run_whole b "${DISK_KEYS[@]}"
cmp -s "$DRIVE_A/DORVA-1.DTA" "$E2E_HOME/whole.log" || fail "the last test disk's log differs"
no_left_overs "$DRIVE_A"
data_unchanged "by the test disk"
echo "PASS"
