#!/usr/bin/env bash
# The shared steps themselves: a screen expectation waits for a row that is
# painted a moment late, and one that never holds fails with the row and the
# screen; the program's pid and exit status are its own.
source "$(dirname "$0")/tmux_lib.sh"

# Row 7 comes 0.6 s after "ready", as the logger repaints its count a moment
# after the contact's record is on disk.
cat >"$E2E_HOME/painter.sh" <<'SCRIPT'
printf 'ready\n'
sleep 0.6
printf '\n\n\n\n\n      late  3\n'
read -r line
exit 3
SCRIPT
start_command "$E2E_HOME" sh painter.sh
wait_for ready
expect_row 7 "late  3"
screen_text | sed -n 7p | grep -qF "late  3" || fail "expect_row returned before row 7 was painted"

if out="$( (expect_row 7 "never shown" 1) 2>&1)"; then
  fail "expect_row held for a text that is never shown"
fi
grep -qF "FAIL: row 7 lacks: never shown" <<<"$out" || fail "the failure does not name the row: $out"
grep -qF "late  3" <<<"$out" || fail "the failure does not show the screen: $out"
if out="$( (wait_for "never shown" 1) 2>&1)"; then
  fail "wait_for held for a text that is never shown"
fi

ps -o args= -p "$(program_pid)" | grep -qF painter.sh || fail "program_pid is not the program's"
type_text "bye"; keys Enter
[ "$(wait_for_exit)" = 3 ] || fail "exit status"
echo "tmux helpers: ok"
