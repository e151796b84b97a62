#!/usr/bin/env bash
# The logger taking spots from a scripted DX cluster node at 80 x 25: the
# node asks for the call (after a telnet option, which is refused) and is
# answered with the station's call; the message area says the link is up,
# and nothing else on the screen differs from a run without --cluster, even
# after the node sends escape sequences, bells and binary bytes. Idle, the
# logger uses next to no processor time. The node drops the link: the
# message area says so and the logger logs in again. After quitting, the
# terminal is the shell's again; the contest restored logs in again.
# Usage: logger_cluster_e2e.sh LOGGER CLUSTER_NODE
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/logger_steps.sh"
LOGGER="$(realpath "$1")"
NODE="$(realpath "$2")"
NODE_DIR="$E2E_HOME/node"
mkdir -p "$NODE_DIR"

NODE_PID=""
stop_node() {
  if [ -n "$NODE_PID" ]; then
    kill "$NODE_PID" 2>/dev/null || true
    wait "$NODE_PID" 2>/dev/null || true
  fi
  NODE_PID=""
}
trap 'stop_node; e2e_cleanup' EXIT

# A telnet DO TERMINAL-TYPE before the prompt, as some nodes send.
printf 'Hello, this is GB7ABC running DXSpider\r\n\377\375\030\r\nlogin: ' >"$NODE_DIR/greeting"
{
  printf 'Hello W1AW, this is GB7ABC in London\r\n'
  printf 'DX de W3LPL:     14025.0  JA1ABC       CQ CQ                          1234Z\a\a\r\n'
  printf 'DX de EA5WU-#:    7011.0  RX3APM       CW    11 dB  25 WPM  CQ      1235Z\r\n'
  printf 'DX de K1TTT:     14030.0  K2ABC \033[2J\033[31mred\033[0m          1236Z\r\n'
  printf '\033]2;owned\a\033c\033[?1049l\r\n'
  printf 'W1AW de GB7ABC  1-Jan-2027 0400Z dxspider >\r\n'
} >"$NODE_DIR/spots"
"$NODE" "$NODE_DIR/port" "$NODE_DIR/received" "$NODE_DIR/greeting" "$NODE_DIR/spots" "$NODE_DIR" 90 &
NODE_PID=$!
poll 5 test -s "$NODE_DIR/port" || fail "the node did not start"
PORT="$(cat "$NODE_DIR/port")"

# The screen with the running clock and the elapsed time masked, and the
# link's words taken out of the message area, so that two runs compare.
masked_screen() {
  screen_text | sed -E 's/[0-9]{2}:[0-9]{2}:[0-9]{2}/HH:MM:SS/; s/ *[0-9]+ Min +[0-9]+ Sec */ELAPSED/' |
    sed -E "s/ DX: LOGGED IN /$(printf '%15s' '')/; s/ DX: NODE CLOSED /$(printf '%17s' '')/"
}
same_as_plain() { [ "$(masked_screen)" = "$(cat "$E2E_HOME/plain.txt")" ]; }
expect_same_as_plain() {
  poll 5 same_as_plain || {
    diff <(cat "$E2E_HOME/plain.txt") <(masked_screen) >&2 || true
    fail "the screen differs from the run without --cluster: $1"
  }
}
logins() { grep -o 'W1AW' "$NODE_DIR/received" | wc -l; }
logged_in_times() { [ "$(logins)" = "$1" ]; }

# --- Values no link can use are refused before the terminal is taken.
refused() {
  local expected="$1" status=0 said; shift
  said="$("$LOGGER" "$@" 2>&1 </dev/null)" || status=$?
  [ "$status" = 2 ] || fail "logger $* ended with status $status"
  [[ "$said" == *"$expected"* ]] || fail "logger $* said: $said"
}
refused "--cluster takes HOST or HOST:PORT" --cluster "127.0.0.1:70000"
refused "--spot-age takes the minutes a spot is kept, 1 to 1440" --cluster localhost --spot-age 0
refused "--spot-age takes the minutes a spot is kept, 1 to 1440" --cluster localhost --spot-age 1441
refused "--spot-age takes the minutes a spot is kept, 1 to 1440" --cluster localhost --spot-age 5m
refused "--spot-age goes with --cluster" --spot-age 20

# --- The same contest without the option, for the screen to compare with.
logger_new_directory "$LOGGER" "$E2E_HOME/plain"
new_contest W1AW p
sleep 0.5
masked_screen >"$E2E_HOME/plain.txt"
grep -q "Station  Call" "$E2E_HOME/plain.txt" || fail "no main screen to compare with"
quit_logger
restart_session

# --- With the node.
logger_new_directory "$LOGGER" "$E2E_HOME/cqww" --cluster "127.0.0.1:$PORT" --spot-age 20
new_contest W1AW p
expect_row 12 " DX: LOGGED IN"
# The option refused, then the call and CR LF.
poll 5 logged_in_times 1 || fail "the node was not told the call"
printf '\377\374\030W1AW\r\n' | cmp -s - "$NODE_DIR/received" || fail "the node received: $(od -c "$NODE_DIR/received")"
expect_same_as_plain "after logging in"
title="$(tmux -L "$E2E_SOCKET" display-message -p -t "$E2E_SESSION" '#{pane_title}')"
[[ "$title" != *owned* ]] || fail "the node's bytes set the terminal's title"

# Idle for five seconds, the logger uses a few hundredths of a second.
pid="$(program_pid)"
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
before="$(ticks)"
sleep 5
used=$(($(ticks) - before))
limit=$(($(getconf CLK_TCK) / 4))
[ "$used" -le "$limit" ] || fail "idle with the link, the logger used $used ticks in 5 s (at most $limit)"

# More of the node's traffic, hostile bytes in it.
printf 'DX de W1AW: 14031.0 K6ABC \033[H\033[Jgone 1237Z\r\n\033[5;5H\033[41mXXXX\r\n\000\001\002\377\377\r\n' \
  >"$NODE_DIR/send.part"
mv "$NODE_DIR/send.part" "$NODE_DIR/send"
poll 5 test ! -e "$NODE_DIR/send" || fail "the node did not send"
sleep 0.5
expect_same_as_plain "after the node's escape sequences"

# The node drops the link: said, then logged in again after the first retry.
touch "$NODE_DIR/drop"
expect_row 12 " DX: NODE CLOSED"
expect_same_as_plain "with the node gone"
expect_row 12 " DX: LOGGED IN" 15
poll 5 logged_in_times 2 || fail "the logger did not log in again"

# A contact is logged as always with the link up.
log_contact K1ABC "" 5
wait_for_size "$E2E_HOME/cqww/DORVA-1.DTA" 87

quit_logger
! shows "Station  Call" || fail "the main screen is on the terminal after quitting"
! shows "DX:" || fail "the link's notice is on the terminal after quitting"

# A restored contest logs in with the call of its header.
restart_session
logger_through_directory "$LOGGER" "$E2E_HOME/cqww" --cluster "127.0.0.1:$PORT"
restore_contest
expect_row 12 " DX: LOGGED IN"
poll 5 logged_in_times 3 || fail "the restored contest did not log in"
[ "$(tail -c 6 "$NODE_DIR/received")" = "$(printf 'W1AW\r\n')" ] || fail "the restored contest sent another call"
quit_logger
echo "logger with a DX cluster node end to end: ok"
