#!/usr/bin/env bash
# A position joining late, on a real redis-server with a stream of a
# million entries: while it reads them, its share row says so, a station
# read already (the stream's first contact) is refused at once, and Enter on
# a new call answers at once with the exchange and the contact is logged.
# Once the read is done the row says so while a call is being typed, the
# position holds the million contacts in little memory, and the stream's
# last contact is refused too.
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/logger_steps.sh"
LOGGER="$(realpath "$1")"
source "$(dirname "$0")/share_steps.sh"

ms() { date +%s%3N; }
# The CLASS label stays on the main screen: Enter is answered when the
# cursor stands in the CLASS field, row 21 column 32.
in_exchange() { [ "$(tmux -L "$E2E_SOCKET" display -p -t "$E2E_SESSION" '#{cursor_x},#{cursor_y}')" = "31,20" ]; }

start_redis
position A
new_contest W1XYZ A
expect_row 25 "Shared as A: up"
log K1ABC
quit_logger

# A million contacts of positions P and Q after A's, added on the server
# itself, on A's band and mode.
prefix="$(rcli --raw XRANGE FD - + | awk '/^contact$/ { getline c; print substr(c, 1, 4); exit }')"
[ ${#prefix} = 4 ] || fail "A's entry is not in the stream"
rcli EVAL "for i = 1, 1000000 do
  local call = 'N' .. i .. 'P'
  local contact = string.format('%-18s%-12s%-9s%-4s%-7s%-5s%-6s%-6s%-6s%-6s%-5s%-3s',
    ARGV[1] .. call, call, '01 Jan 27', string.format('%04d', i % 1440), '20', 'CW', '2A', 'CT', '1A', 'CT', '', '')
  redis.call('XADD', KEYS[1], '*', 'station', i <= 500000 and 'P' or 'Q', 'record', tostring((i - 1) % 500000 + 1),
    'contact', contact, 'version', '1')
end
return 1" 1 FD "$prefix" >/dev/null

# The bytes the server has sent: D is its only reader. The link asks for a
# page once the position has taken the one before, so once three pages
# (about 1.3 MB each) have gone, the position has taken the stream's start.
sent_bytes() { rcli INFO stats | tr -d '\r' | awk -F: '/^total_net_output_bytes:/ { print $2 }'; }

position D
new_contest W1XYZ A
poll 20 eval '[ "$(sent_bytes)" -gt 4000000 ]' || fail "the server sent D no more than $(sent_bytes) bytes"
row_shows 25 "Shared as D: connecting and reading the stream" ||
  fail "the read was over before the main screen: $(screen_text | sed -n 25p)"
type_text "W9NEW"
wait_for "[W9NEW"
in_exchange && fail "the cursor stood in the CLASS field before Enter"
start="$(ms)"; keys Enter
poll 2 in_exchange || fail "Enter on W9NEW was not answered: $(screen_text | sed -n 20,22p)"
took=$(($(ms) - start))
row_shows 25 "Shared as D: connecting and reading the stream" ||
  fail "the read was over before Enter was answered: $(screen_text | sed -n 25p)"
[ "$took" -lt 1000 ] || fail "Enter on W9NEW was answered after $took ms"
type_text "2A"; keys Enter
type_text "CT"; keys Enter
wait_for_size "$E2E_HOME/D/DORVA-1.DTA" 87
refused K1ABC A
row_shows 25 "Shared as D: connecting and reading the stream" ||
  fail "the read was over before K1ABC was refused: $(screen_text | sed -n 25p)"
# The row follows the read while a call is being typed, and the program
# keeps little of the million contacts it holds.
type_text "N"
expect_row 25 "Shared as D: up, 1000001 records of other positions" 90
rss_kb="$(awk '/^VmRSS:/ { print $2 }' "/proc/$(program_pid)/status")"
[ "$rss_kb" -lt $((160 * 1024)) ] || fail "the position keeps $((rss_kb / 1024)) MB after the read"
type_text "1000000P"; keys Enter
expect_row 12 "WORKED BEFORE"
expect_row 23 "Worked at Q"
echo PASS
