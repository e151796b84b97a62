#!/usr/bin/env bash
# Faults met mid-contest in the real logger: a printer command that ends at
# once turns the printout off with a notice while contacts go on being
# logged; a printer file deleted between contacts is created again; a backup
# to a drive A: that is a file says so, is tried again on R and ends the
# program with status 3 when the operator quits without it.
source "$(dirname "$0")/tmux_lib.sh"
LOGGER="$1"

# to_main_screen DATA: through the start-up to the main screen of a new
# CQ WW contest with printout on.
to_main_screen() {
  wait_for "CONTEST LOG"
  keys Space
  wait_for "SET THE CLOCK TO UTC TIME"
  keys y
  wait_for "SELECT THE DIRECTORY"
  type_text "$1"; keys Enter
  wait_for "DATA RESTORATION"
  keys n
  wait_for "PRINTOUT"
  keys y
  wait_for "Turn on the printer and align the paper."
  keys Space
  wait_for "Enter your call sign here:"
  type_text "W1XYZ"; keys Enter
  wait_for "SELECT A CONTEST"
  keys p
  wait_for "Station  Call"
}

# start_logger ARGS...: the logger as start_program runs it, under a shell
# that writes its exit status to a file when it ends.
start_logger() {
  rm -f "$E2E_HOME/status"
  new_session "cd '$E2E_HOME' && HOME='$E2E_HOME' XDG_DATA_HOME='$E2E_HOME/share' '$(realpath "$LOGGER")' \
     --sound off --printer '$E2E_HOME/printer.prn' --drive-a '$E2E_HOME/drive-a' \
     --drive-b '$E2E_HOME/drive-b' $* 2>'$E2E_HOME/stderr.txt';
     echo \$? > '$E2E_HOME/status.new'; mv '$E2E_HOME/status.new' '$E2E_HOME/status'; sleep 60"
}

# exit_status: the logger's exit status once it has ended.
exit_status() {
  local i
  for ((i = 0; i < 200; i++)); do
    if [ -s "$E2E_HOME/status" ]; then
      cat "$E2E_HOME/status"
      return 0
    fi
    sleep 0.05
  done
  fail "the logger did not end"
}

# printed TEXT: waits until the printer file has a line starting with TEXT.
printed() {
  local i
  for ((i = 0; i < 200; i++)); do
    grep -q "^$1" "$PRN" 2>/dev/null && return 0
    sleep 0.05
  done
  fail "the printer file has no line '$1'"
}

# contact N CALL: logs contact N and waits until its record is on disk.
contact() {
  type_text "$2"; keys Enter Enter
  type_text "1$1"; keys Enter
  wait_for_size "$LOG" $(($1 * 87))
}

# --- A printer command that takes two bytes (the printer's reset) and ends.
DATA="$E2E_HOME/pipe"
LOG="$DATA/DORVA-1.DTA"
mkdir -p "$DATA"
start_logger "--printer '|head -c 2 >/dev/null'"
to_main_screen "$DATA"
contact 1 DL1AA
wait_for "PRINTER  FAILED"
expect_row 24 "Printout off (F10, A turns it on): the printer command 'head -c 2 >/dev/null'"
contact 2 G3BB
contact 3 JA1CC
expect_row 7 " 3"
expect_row 24 "Printout off"
[ -e "$E2E_HOME/status" ] && fail "the logger ended after the printer failed"

# Quitting with a file where drive A:'s folder should be.
echo "not a folder" > "$E2E_HOME/drive-a"
keys F10
wait_for "OPTIONS MENU"
keys q
wait_for "in drive A: and press Y"
keys y
wait_for "The backup could not be written to drive A:."
expect_row 19 "Folder: $E2E_HOME/drive-a"
expect_row 20 "Reason: a file of that name stands where the folder should be"
keys q
wait_for "Thank you"
status="$(exit_status)"
[ "$status" = 3 ] || fail "exit status $status after quitting without the backup, not 3"

# --- The printer file deleted between contacts, and the backup tried again.
restart_session
DATA="$E2E_HOME/file"
LOG="$DATA/DORVA-1.DTA"
PRN="$E2E_HOME/printer.prn"
mkdir -p "$DATA"
start_logger
to_main_screen "$DATA"
contact 1 DL1AA
printed "0001 DL1AA"
rm "$PRN"
contact 2 G3BB
printed "0002 G3BB"
grep -q "0001" "$PRN" && fail "the new printer file holds contact 1"
screen_text | grep -qF "PRINTER  FAILED" && fail "the printer failed on a deleted file"

keys F10
wait_for "OPTIONS MENU"
keys q
wait_for "in drive A: and press Y"
keys y
wait_for "The backup could not be written to drive A:."
keys r
sleep 0.3
wait_for "The backup could not be written to drive A:."
rm "$E2E_HOME/drive-a"
keys r
wait_for "Thank you"
status="$(exit_status)"
[ "$status" = 0 ] || fail "exit status $status after the backup was written, not 0"
[ "$(file_size "$E2E_HOME/drive-a/DORVA-1.BAK")" = 166 ] || fail "backup of 2 contacts missing"
[ "$(file_size "$E2E_HOME/drive-a/DORVA-2.BAK")" = 142 ] || fail "backup of the header missing"
echo "printer faults and failed backup end to end: ok"
