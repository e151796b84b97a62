#!/usr/bin/env bash
# The score box of a short November Sweepstakes and a short June VHF QSO
# Party, then kill -9 and a restoration: the box shows the same figures.
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/logger_steps.sh"
LOGGER="$1"
export LC_ALL=C.UTF-8

# The score box's column of rows 14 to 18, its borders included.
score_box() {
  local row line
  for row in 14 15 16 17 18; do
    line="$(screen_text | sed -n "${row}p")"
    printf '%s\n' "${line: -19}"
  done
}

# contact CALL SECOND THIRD: a contact logged; an empty THIRD takes Enter.
contact() {
  type_text "$1"; keys Enter
  type_text "$2"; keys Enter
  if [ -n "$3" ]; then type_text "$3"; fi
  keys Enter
}

# run_contest NAME LETTER CHECK...: the contacts of the arrays SECOND and
# THIRD logged, the box checked against each CHECK ("row:text"), kill -9,
# the restoration, and the same box again.
run_contest() {
  local name="$1" letter="$2" data="$E2E_HOME/$1" i check before after; shift 2
  mkdir -p "$data"
  logger_through_directory "$LOGGER" "$data"
  new_contest W1XYZ "$letter"
  for ((i = 0; i < ${#SECOND[@]}; i++)); do
    contact "K${i}ABC" "${SECOND[$i]}" "${THIRD[$i]}"
    wait_for_size "$data/DORVA-1.DTA" $(((i + 1) * 87))
  done
  for check in "$@"; do expect_row "${check%%:*}" "${check#*:}"; done
  before="$(score_box)"
  kill -9 "$(program_pid)"
  restart_session
  logger_through_directory "$LOGGER" "$data"
  restore_contest
  for check in "$@"; do expect_row "${check%%:*}" "${check#*:}"; done
  after="$(score_box)"
  [ "$before" = "$after" ] || fail "$name: the box was
$before
and is after the restoration
$after"
  restart_session
}

# Sections by the section rule; CT91 names none.
SECOND=(1A 2B 3A)
THIRD=("91 CT" "72-EMA" "CT91")
run_contest sweepstakes h "17:║        3       " "18:    SECTIONS    "

# 23 cm, grids weighing 3: two grids, three contacts, 18 points.
SECOND=(FN31 FN31 FN42)
THIRD=("" "" "")
run_contest june k "14:    On the    " "15:  23 Cm Band  " "16:    You have     " \
  "17: 18      2" "18: POINTS  GRIDS "
echo "score box before and after a restoration end to end: ok"
