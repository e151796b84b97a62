# The logger's own steps of the end-to-end tests, sourced after tmux_lib.sh
# by the tests of the logger: its start-up screens answered the usual way.

# logger_through_directory BINARY DATA [OPTION...]: the logger started with
# the OPTIONs, its title and clock screen answered and DATA typed as the data
# directory.
logger_through_directory() {
  start_program "$1" "${@:3}"
  wait_for "CONTEST LOG"
  keys Space
  wait_for "SET THE CLOCK TO UTC TIME"
  keys y
  wait_for "SELECT THE DIRECTORY"
  type_text "$2"; keys Enter
}

# new_contest CALL LETTER: from the restoration question to the main screen
# of a new contest without printout.
new_contest() {
  wait_for "DATA RESTORATION"
  keys n
  wait_for "PRINTOUT"
  keys n
  wait_for "Enter your call sign here:"
  type_text "$1"; keys Enter
  wait_for "SELECT A CONTEST"
  keys "$2"
  wait_for "Station  Call"
}

# restore_contest: from the restoration question to the main screen of the
# restored contest, with a key for the check-off page where one is shown.
restore_contest() {
  wait_for "DATA RESTORATION"
  keys y
  wait_for "must include files DORVA-1.DTA and DORVA-2.DTA"
  keys Enter
  local i
  for ((i = 0; i < 200; i++)); do
    if shows "Station  Call"; then return 0; fi
    if shows "CHECK OFF LIST" || shows "ZONES"; then
      keys Space
      poll 5 shows "Station  Call" && return 0
    fi
    sleep 0.05
  done
  fail "the restored main screen never came"
}

# logger_new_directory BINARY DATA [OPTION...]: the logger started and DATA,
# which does not exist yet, made its data directory.
logger_new_directory() {
  logger_through_directory "$@"
  wait_for "Doesn't exist. Shall I create it?"
  keys Y
}

# log_contact CALL FIELD...: a contact typed field by field on the main
# screen, each ended by Enter (an empty FIELD is Enter alone).
log_contact() {
  local field
  for field in "$@"; do
    if [ -n "$field" ]; then type_text "$field"; fi
    keys Enter
  done
}

# quit_logger: from the main screen through the options menu's Q without
# the backup; fails unless the logger ends with status 0.
quit_logger() {
  keys F10
  wait_for "OPTIONS MENU"
  keys q
  wait_for "If you wish to back up your data,"
  keys n
  local status
  status="$(wait_for_exit)"
  [ "$status" = 0 ] || fail "the logger ended with status $status"
}

# short_field_day BINARY DATA: a new Field Day of W1XYZ in the new folder
# DATA, two contacts on 20 m CW (W2DEF 1A NNY, K1ABC 2A CT) and one on 40 m
# VOICE (N3GHI 3A EPA), and the logger quit.
short_field_day() {
  local log="$2/DORVA-1.DTA"
  logger_new_directory "$1" "$2"
  new_contest W1XYZ a
  for _ in 1 2 3 4 5 6 7 8 9; do keys Down; done
  keys Right
  sleep 0.2
  log_contact W2DEF 1A NNY
  wait_for_size "$log" 87
  log_contact K1ABC 2A CT
  wait_for_size "$log" 174
  keys Down Down Left
  sleep 0.2
  log_contact N3GHI 3A EPA
  wait_for_size "$log" 261
  quit_logger
}

# record_field FILE K LENGTH OFFSET COUNT: COUNT bytes at OFFSET of record K
# of a file of LENGTH-byte records.
record_field() { dd if="$1" bs=1 skip=$((($2 - 1) * $3 + $4)) count="$5" 2>/dev/null; }
