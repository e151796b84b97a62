#!/usr/bin/env bash
# The pages of the score, before and after a power failure: a short
# November Sweepstakes (the section count, the check-off page of F9 and of
# the restoration with the worked sections blotted out and a DX-station
# line) and a short June VHF QSO Party (the score box of the band, the F7
# summary page, the F9 grid squares, the box again after each page); after
# kill -9 and a restoration every figure and page is back as it was.
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/logger_steps.sh"
LOGGER="$1"

# The rows of the screen with their colours, as the terminal draws them.
coloured_row() { tmux -L "$E2E_SOCKET" capture-pane -e -p -t "$E2E_SESSION" | sed -n "${1}p"; }
# row_blots ROW TEXT: the text on the row is written in black, a blank
# before it and one after.
row_blots() { coloured_row "$1" | grep -qE $'\e\\[([0-9]+;)*30m '"$2 "; }
expect_blotted() { poll 5 row_blots "$1" "$2" || fail "row $1: $2 is not blotted out"; }
expect_not_blotted() { ! row_blots "$1" "$2" || fail "row $1: $2 is blotted out"; }

# contact CALL EXCH2 [EXCH3]: one contact typed; an empty third exchange
# takes the Enter default.
contact() {
  type_text "$1"; keys Enter
  type_text "$2"; keys Enter
  if [ -n "${3:-}" ]; then type_text "$3"; fi
  keys Enter
}

kill_and_restore() {
  kill -9 "$(program_pid)"
  restart_session
  logger_through_directory "$LOGGER" "$1"
  wait_for "DATA RESTORATION"
  keys y
  wait_for "must include files DORVA-1.DTA and DORVA-2.DTA"
  keys Enter
}

# --- November Sweepstakes ------------------------------------------------
DATA="$E2E_HOME/ss"
LOG="$DATA/DORVA-1.DTA"
mkdir -p "$DATA"
logger_through_directory "$LOGGER" "$DATA"
new_contest W9XYZ h

n=0
# CT and EMA by the section rule, CT91 a text that names no section, and
# EMA again, which is no new multiplier.
for c in "W1AW|1A|91 CT" "K2BB|2B|EMA" "N3CC|3A|CT91" "K4DD|4B|A-EMA"; do
  IFS='|' read -r call e2 e3 <<<"$c"
  contact "$call" "$e2" "$e3"
  n=$((n + 1))
  wait_for_size "$LOG" $((n * 87))
done

ss_figures() {
  expect_row 7 " 4"
  expect_row 17 "        3        "
  expect_row 18 "    SECTIONS     "
}
ss_page() {
  wait_for "SECTION MULTIPLIER CHECK OFF LIST"
  expect_row 18 "CT91"
  expect_blotted 5 CT
  expect_blotted 6 EMA
  expect_not_blotted 7 ME
  expect_not_blotted 5 ENY
}
ss_figures
keys F9
ss_page
keys Space
wait_for "Station  Call"
ss_figures

kill_and_restore "$DATA"
# The replay ends on the same check-off page.
ss_page
keys Space
wait_for "Station  Call"
expect_row 1 "NOVEMBER SWEEPSTAKES"
ss_figures
keys F9
ss_page
keys Space
wait_for "Station  Call"
ss_figures

# --- June VHF QSO Party --------------------------------------------------
restart_session
DATA="$E2E_HOME/vhf"
LOG="$DATA/DORVA-1.DTA"
mkdir -p "$DATA"
logger_through_directory "$LOGGER" "$DATA"
new_contest W9XYZ k

# Three contacts and two grids on 2 m, then a new grid on 23 cm, which
# weighs three.
keys Down Down Down Down
n=0
for c in "W1AW|FN42" "K1BB|FN42" "W2CC|FN31"; do
  IFS='|' read -r call grid <<<"$c"
  contact "$call" "$grid"
  n=$((n + 1))
  wait_for_size "$LOG" $((n * 87))
done
expect_row 15 "2 Mtr Band"
expect_row 17 " 6       2"
keys Up Up Up Up
contact W3DD FN20
wait_for_size "$LOG" $((4 * 87))

vhf_box() {
  expect_row 7 " 4"
  expect_row 14 "    On the    "
  expect_row 15 "23 Cm Band"
  expect_row 16 "    You have     "
  expect_row 17 " 3       1"
  expect_row 18 " POINTS  GRIDS "
}
# The summary page weighs no band: the 23 cm contact scores 1 there, and
# the total is the total contacts times the total grids.
vhf_pages() {
  keys F7
  wait_for "VHF & UHF SUMMARY PAGE"
  expect_row 8 "144      3        2         6"
  expect_row 16 "1296     1        1         1"
  expect_row 20 "TOTAL    4        3         12"
  keys Space
  wait_for "Station  Call"
  vhf_box
  keys F9
  wait_for "GRID SQUARES"
  expect_row 3 "FN42 - 2 Mtr"
  expect_row 4 "FN31 - 2 Mtr"
  expect_row 5 "FN20 - 23 Cm"
  keys Space
  wait_for "Station  Call"
  vhf_box
}
vhf_box
vhf_pages

kill_and_restore "$DATA"
wait_for "Station  Call"
expect_row 1 "JUNE VHF QSO PARTY"
vhf_box
vhf_pages
echo "score before and after a restoration end to end: ok"
