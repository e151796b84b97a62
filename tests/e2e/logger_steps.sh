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
