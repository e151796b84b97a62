#!/bin/bash
# Runs key_echo in tmux under the terminal types tmux gives its panes, types
# keys with send-keys and reads back what the decoder made of them; then
# checks the too-small message, a trip to the shell and back, that the
# terminal is given back on Ctrl-C and on every signal that ends the program
# with the right exit status, and that a terminal that cannot move the
# cursor is refused without being touched.
# Usage: key_decoder_e2e.sh PATH/TO/key_echo
set -u
key_echo=$1
export LANG=C.UTF-8
socket="dorva-keys-$$"
work=$(mktemp -d)
tm() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null; rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

screen_text() { tm capture-pane -p -t keys; }

# Waits up to 3 s for `text` on the screen.
wait_for() {
  for _ in $(seq 150); do
    screen_text | grep -qF -- "$1" && return 0
    sleep 0.02
  done
  fail "'$1' did not appear on the screen"
  screen_text
  return 1
}

# Waits up to 3 s for the program in the pane to end; prints its exit
# status, which the pane's shell writes to a file.
wait_for_exit() {
  for _ in $(seq 150); do
    if [ -s "$work/status" ]; then
      cat "$work/status"
      return 0
    fi
    sleep 0.02
  done
  echo "still running"
}

# The session "keys" at 80 x 25 running the shell command `$1`. tmux, with
# many servers starting at once, now and then fails to start its server
# ("server exited unexpectedly") before the command has run: the start is
# tried again, a few times.
new_session() {
  local try
  for try in 1 2 3 4 5; do
    tm new-session -d -s keys -x 80 -y 25 "$1" && return 0
    sleep 0.2
  done
  fail "tmux did not start the session"
  return 1
}

# Starts key_echo under the terminal type `$1`. The shell around it keeps
# the pane open after it ends and notes its exit status.
start() {
  tm kill-session -t keys 2>/dev/null
  rm -f "$work/status"
  new_session \
    "ulimit -c 0; stty -g > $work/modes.before;
     env TERM=$1 SHELL=/bin/sh PS1=sh-prompt: $key_echo 2>$work/stderr; echo \$? > $work/status.new;
     stty -g > $work/modes.after; mv $work/status.new $work/status; sleep 60" || return
  [ "$1" = dumb ] || wait_for READY
}

# Each key, and the line key_echo shows for it.
keys=(F1 F10 C-F1 M-a M-O Up Home End PPage NPage IC Delete BTab Tab BSpace Escape Enter C-b a é)
shown=("0,59" "0,68" "0,94" "0,30" "0,24" "0,72" "0,71" "0,79" "0,73" "0,81" "0,82" "0,83"
       "0,15" "9" "8" "27" "13" "2" "97 a" "130 é")

check_keys() {
  local term=$1 count=0
  start "$term" || return
  for key in "${keys[@]}"; do
    if [ "$key" = é ]; then tm send-keys -t keys -l "$key"; else tm send-keys -t keys "$key"; fi
    count=$((count + 1))
    # The next key goes only when this one is shown, so a lone Esc has had
    # its time before anything follows it.
    wait_for "COUNT $count" || return
  done
  for i in "${!shown[@]}"; do
    got=$(screen_text | sed -n "$((i + 2))p" | sed 's/ *$//')
    [ "$got" = "${shown[$i]}" ] || fail "TERM=$term: ${keys[$i]} showed '$got', not '${shown[$i]}'"
  done
  screen_text | head -1 | grep -qF '╔═╗ KEYS ¼ │─┌' || fail "TERM=$term: code page 437 not shown"
}

# Ends key_echo in one of its ways; checks the status and that the
# program's screen is gone (the shell's screen is back).
check_end() {
  local how=$1 want=$2
  start tmux-256color || return
  if [ "$how" = C-c ]; then
    tm send-keys -t keys C-c
  else
    kill "-$how" "$(screen_text | sed -n 's/.*PID \([0-9]*\).*/\1/p')"
  fi
  status=$(wait_for_exit)
  [ "$status" = "$want" ] || fail "after $how the status is '$status', not $want"
  screen_text | grep -qF READY && fail "after $how the program's screen was left on the terminal"
  cmp -s "$work/modes.before" "$work/modes.after" || fail "after $how the terminal modes differ"
}

for term in screen tmux-256color xterm-256color; do check_keys "$term"; done

start screen
tm resize-window -t keys -x 60 -y 20
wait_for "This program needs a terminal of 80 x 25 characters." &&
  wait_for "This one is 60 x 20: please make it larger."
tm resize-window -t keys -x 80 -y 25
wait_for READY

# The shell gets the terminal (its errors too, though the program's go to a
# file), Ctrl-C there is the shell's alone, and the screen comes back whole.
start screen
tm send-keys -t keys F2
wait_for sh-prompt: && wait_for "Type exit to return to the program." &&
  tm send-keys -t keys -l 'echo SHELL-$((6*7))' && tm send-keys -t keys Enter &&
  wait_for SHELL-42 &&
  tm send-keys -t keys C-c && tm send-keys -t keys -l exit && tm send-keys -t keys Enter &&
  wait_for BACK && wait_for '╔═╗ KEYS ¼' &&
  tm send-keys -t keys F1 && wait_for "0,59"
screen_text | grep -qF SHELL-42 && fail "the shell's screen was left behind"

start dumb
status=$(wait_for_exit)
[ "$status" = 1 ] || fail "TERM=dumb gave status '$status', not 1"
grep -qF "key_echo: the terminal of type dumb cannot move the cursor" "$work/stderr" ||
  fail "TERM=dumb: no clear message: $(cat "$work/stderr")"
[ "$(tail -c 1 "$work/stderr" | od -An -tx1 | tr -d ' ')" = 0a ] ||
  fail "TERM=dumb: the message does not end with a newline"
cmp -s "$work/modes.before" "$work/modes.after" || fail "TERM=dumb: the terminal modes changed"
[ -z "$(screen_text | tr -d ' \n')" ] || fail "TERM=dumb: something was written to the terminal"

check_end C-c 0
check_end TERM 143
check_end INT 130
check_end HUP 129
check_end QUIT 131
check_end USR1 138
check_end USR2 140
check_end ABRT 134
check_end SEGV 139
# A broken pipe is no reason to end: the program is still there.
start tmux-256color
kill -PIPE "$(screen_text | sed -n 's/.*PID \([0-9]*\).*/\1/p')"
tm send-keys -t keys F1 && wait_for "0,59"

if [ "$failures" -eq 0 ]; then
  echo "key decoder e2e: all checks passed"
  exit 0
fi
echo "key decoder e2e: $failures failures"
exit 1
