#!/usr/bin/env bash
# The logger on terminals of several kinds: the terminal types whose
# terminfo strings carry padding show none of it; a C locale gets the boxes
# in the terminal's line-drawing set (which tmux shows as its letters, "l"
# for a corner, "q" for a line) and not one UTF-8 byte; and the sound card
# that cannot be opened is said in the message area of the first main
# screen, once, and not on the terminal after quitting.
# Usage: logger_terminal_e2e.sh LOGGER
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/logger_steps.sh"
LOGGER="$(realpath "$1")"

# run_logger ENV...: the logger with the given environment and any sound
# options after "--", its drives and printer in the private home.
run_logger() {
  local env=() sound=(--sound off)
  while [ $# -gt 0 ] && [ "$1" != -- ]; do env+=("$1"); shift; done
  if [ "${1:-}" = -- ]; then shift; sound=("$@"); fi
  restart_session
  start_command "$E2E_HOME" "${env[*]}" "'$LOGGER'" "${sound[*]}" \
    --printer "'$E2E_HOME/printer.prn'" --drive-a "'$E2E_HOME/drive-a'" --drive-b "'$E2E_HOME/drive-b'"
}

no_padding() { ! shows '$<'; }

# --- Each terminal type paints its screens without padding.
for term in vt100 vt220 xterm screen linux tmux-256color; do
  run_logger "TERM=$term" LC_ALL=C.UTF-8
  wait_for "CONTEST LOG"
  shows "╔═══════════════════════╗" || fail "$term: no title box"
  no_padding || fail "$term: padding on the title screen"
  keys Space
  wait_for "SET THE CLOCK TO UTC TIME"
  no_padding || fail "$term: padding on the clock screen"
done

# --- A C locale: the line-drawing set, and the text in ASCII.
DATA="$E2E_HOME/field-day"
run_logger TERM=tmux-256color LC_ALL=C -- --sound "'alsa'"
wait_for "CONTEST LOG"
expect_row 6 "lqqqqqqqqqqqqqqqqqqqqqqqk"
keys Space
wait_for "SET THE CLOCK TO UTC TIME"
keys y
wait_for "SELECT THE DIRECTORY"
type_text "$DATA"; keys Enter
wait_for "Doesn't exist. Shall I create it?"
keys Y
new_contest W1XYZ a
expect_row 2 "lqqqqqqqqqqq"
expect_row 7 "x 1?  Mtr   -"
screen="$(screen_text)"
if LC_ALL=C grep -q $'[\x80-\xff]' <<<"$screen"; then fail "UTF-8 on the screen in a C locale"; fi

# --- The sound card: with ALSA_CONFIG_PATH naming an empty file ALSA has
# no device at all, whatever the machine has.
: >"$E2E_HOME/no-devices.conf"
run_logger TERM=tmux-256color LC_ALL=C.UTF-8 "ALSA_CONFIG_PATH='$E2E_HOME/no-devices.conf'" \
  -- --sound "'alsa'"
wait_for "CONTEST LOG"
keys Space
wait_for "SET THE CLOCK TO UTC TIME"
keys y
wait_for "SELECT THE DIRECTORY"
type_text "$DATA"; keys Enter
restore_contest
expect_row 12 "║ NO SOUND DEVICE ║"
[ ! -s "$E2E_HOME/stderr.txt" ] || fail "standard error: $(cat "$E2E_HOME/stderr.txt")"
# The first call sign clears it, and nothing brings it back.
type_text W
expect_row 12 "║                 ║"
keys BSpace
quit_logger
[ ! -s "$E2E_HOME/stderr.txt" ] || fail "standard error after quitting: $(cat "$E2E_HOME/stderr.txt")"
! shows "NO SOUND DEVICE" || fail "the notice is on the terminal after quitting"
echo "the logger on terminals of several kinds: ok"
