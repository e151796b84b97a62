# The reports program's own steps of the end-to-end tests, sourced after
# tmux_lib.sh.

# setup_station: from the MISCELLANEOUS page, the set-up of Jane Operator's
# station with the usual printer codes, back on the page with DORVACON.FIG
# written in DATA.
setup_station() {
  keys a
  wait_for "Enter your name and address here."
  local text
  for text in "Jane Operator" "12 Elm Street" Hartford CT 06101; do type_text "$text"; keys Enter; done
  wait_for "Use Decimal Control Codes only."
  for _ in 1 2 3 4 5 6 7 8; do keys Enter; sleep 0.1; done
  wait_for "   MISCELLANEOUS   "
  wait_for_size "$DATA/DORVACON.FIG" 151
}

# reports_chooser CONTEST: the reports program started anew on DATA, the
# station set up, and on the report chooser of CONTEST as its header names it.
reports_chooser() {
  restart_session
  start_program "$REPORTS" --path "'$DATA'"
  wait_for "REPORTS PROGRAM"
  keys Space
  wait_for "   MISCELLANEOUS   "
  setup_station
  keys p p a
  wait_for "Which report do you want for the $1 contest?"
}
