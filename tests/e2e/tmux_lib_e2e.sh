#!/usr/bin/env bash
# The shared steps themselves: a screen expectation waits for a row that is
# painted a moment late, and one that never holds fails with the row and the
# screen; the program's pid and exit status are its own; a tmux that fails to
# start its server is tried again.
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
# A tmux whose server fails to start twice, as it now and then does under
# parallel load: the third try starts the program, and only once.
real_tmux="$(command -v tmux)"
mkdir "$E2E_HOME/bin"
cat >"$E2E_HOME/bin/tmux" <<SCRIPT
#!/bin/sh
case " \$* " in
  *" new-session "*)
    if [ "\$(cat '$E2E_HOME/failed' 2>/dev/null | wc -c)" -lt 2 ]; then
      printf x >>'$E2E_HOME/failed'
      echo "server exited unexpectedly" >&2
      exit 1
    fi ;;
esac
exec '$real_tmux' "\$@"
SCRIPT
chmod +x "$E2E_HOME/bin/tmux"
restart_session
PATH="$E2E_HOME/bin:$PATH" start_command "$E2E_HOME" "sh -c 'echo run >>started; echo started; read line'"
wait_for started
[ "$(cat "$E2E_HOME/failed")" = xx ] || fail "the failing starts were not both made"
[ "$(cat "$E2E_HOME/started")" = run ] || fail "the program ran $(wc -l <"$E2E_HOME/started") times"
echo "tmux helpers: ok"
