# The logger's own steps of the end-to-end tests, sourced after tmux_lib.sh
# by the tests of the logger: its start-up screens answered the usual way.

# logger_through_directory BINARY DATA: the logger started, its title and
# clock screen answered and DATA typed as the data directory.
logger_through_directory() {
  start_program "$1"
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
