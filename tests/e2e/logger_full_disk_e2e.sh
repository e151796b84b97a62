#!/usr/bin/env bash
# A disk that fills up during a contest: the logger's data directory is a
# 64 KB tmpfs (mounted here, so this runs as root only). The log has 47
# records and a torn piece of a 48th; the disk is then filled, and the next
# contact's record cannot be written whole. The logger stays, shows the
# full-disk dialog with the file as it was, and after space is freed and
# "try again" the contact is written once, where the torn piece began.
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/logger_steps.sh"
LOGGER="$1"
DATA="$E2E_HOME/small"
LOG="$DATA/DORVA-1.DTA"
mkdir -p "$DATA"
if [ "$(id -u)" != 0 ] || ! mount -t tmpfs -o size=64k tmpfs "$DATA" 2>/dev/null; then
  echo "skipped: mounting a small tmpfs needs root"
  exit 77
fi
trap 'umount -l "$DATA" 2>/dev/null || true; e2e_cleanup' EXIT

# One contact of a new contest, typed; the program is then stopped.
logger_through_directory "$LOGGER" "$DATA"
new_contest W1XYZ p
type_text "DL1AA"; keys Enter Enter
type_text "14"; keys Enter
wait_for_size "$LOG" 87
kill -9 "$(program_pid)"

# 46 more records, and 4 bytes of one more as a crash leaves them: the first
# page of the log then has 3 bytes to spare, and the next record needs a
# page the full disk does not have.
record() { printf '%-18s%-12s%-9s%-4s%-7s%-5s%-6s%-6s%-6s%-6s%-5s%-3s' "$@"; }
for n in $(seq 2 47); do
  record "13W${n}AA" "W${n}AA" "17 Sep 91" 1423 "20 Mtr" CW 599 14 599 5 " $n" ""
done >>"$LOG"
printf '13ZZ' >>"$LOG"
[ "$(file_size "$LOG")" = $((47 * 87 + 4)) ] || fail "log is $(file_size "$LOG") bytes before the restart"

restart_session
logger_through_directory "$LOGGER" "$DATA"
wait_for "DATA RESTORATION"
keys y
wait_for "must include files DORVA-1.DTA and DORVA-2.DTA"
keys Enter
# The replay ends on the check-off page of the contest.
wait_for "CQ ZONES STILL TO BE CONTACTED"
keys Space
wait_for "Station  Call"
expect_row 1 "CQ WORLDWIDE DX CONTEST"

dd if=/dev/zero of="$DATA/FILLER" bs=4k 2>/dev/null || true
type_text "ZL3FF"; keys Enter Enter
type_text "32"; keys Enter
wait_for "The disk of this directory is full."
expect_row 13 "(T)ry again once space is freed, or (C)hoose another directory"
[ "$(file_size "$LOG")" = $((47 * 87 + 4)) ] || fail "log is $(file_size "$LOG") bytes in the dialog"
pane_dead && fail "the logger ended on the full disk"

rm "$DATA/FILLER"
keys t
wait_for_size "$LOG" $((48 * 87))
wait_for "Station  Call"
rec="$(tail -c 87 "$LOG")"
[ "${rec:18:12}" = "ZL3FF       " ] || fail "call of contact 48: '${rec:18:12}'"
[ "${rec:79:5}" = " 48  " ] || fail "number of contact 48: '${rec:79:5}'"
echo "full disk end to end: ok"
