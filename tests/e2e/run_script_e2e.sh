#!/usr/bin/env bash
# ./run.sh started from another directory builds the programs and runs the
# logger there: a relative data directory and the default printer file land
# in that directory, and the options reach the logger.
# Usage: run_script_e2e.sh CHECKOUT BUILD_DIR
source "$(dirname "$0")/tmux_lib.sh"
CHECKOUT="$1"
BUILD_DIR="$2"
WORK="$E2E_HOME/work"
mkdir -p "$WORK"

start_command "$WORK" env "DORVA_BUILD_DIR='$BUILD_DIR'" "'$CHECKOUT/run.sh'" --sound off \
  --drive-a "'$E2E_HOME/drive-a'" --drive-b "'$E2E_HOME/drive-b'"
# The build runs first; with the build folder up to date it only checks.
wait_for "CONTEST LOG" 90
keys Space
wait_for "SET THE CLOCK TO UTC TIME"
keys y
wait_for "SELECT THE DIRECTORY"
type_text "fd"; keys Enter
wait_for "Doesn't exist. Shall I create it?"
keys Y
wait_for "DATA RESTORATION"
keys n
wait_for "PRINTOUT"
keys y
wait_for "Turn on the printer and align the paper."
keys Space
wait_for "Enter your call sign here:"
type_text "W1XYZ"; keys Enter
wait_for "SELECT A CONTEST"
keys a
wait_for "Station  Call"

# The printer is reset when the printout is switched on.
wait_for_size "$WORK/dorva-printer.prn" 2
[ "$(od -An -tx1 "$WORK/dorva-printer.prn" | tr -d ' ')" = 1b40 ] || fail "printer bytes"
[ "$(file_size "$WORK/fd/DORVA-2.DTA")" = 142 ] || fail "no contest header in $WORK/fd"

keys F10
wait_for "OPTIONS MENU"
keys q
wait_for "If you wish to back up your data,"
keys y
wait_for "Thank you"
status="$(wait_for_exit)"
[ "$status" = 0 ] || fail "exit status $status; standard error: $(cat "$E2E_HOME/stderr.txt")"
[ "$(file_size "$E2E_HOME/drive-a/DORVA-2.BAK")" = 142 ] || fail "no backup in the --drive-a folder"
echo "run.sh from another directory: ok"
