#!/usr/bin/env bash
# How long Enter on a typed call takes to be answered while a late position
# reads a long stream, timed as the operator sees it: the logger runs in tmux
# at 80 x 25 against a real redis-server holding N entries; again and again
# during the read a call is typed, Enter is sent and the pane is polled until
# the cursor stands in the exchange field, then Delete abandons the contact.
# The same is timed once the read is done, as the floor: what tmux and the
# polling add to any answer. Prints the median, 99th percentile and maximum
# of each, in milliseconds.
# Usage: bench/share_enter.sh [BUILD_DIR] [N] [RUNS]   (default build,
#   1000000 entries, 3 runs, each a new position reading the whole stream)
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath "${1:-$root/build}")"
entries_wanted="${2:-1000000}"
runs="${3:-3}"
source "$root/tests/e2e/tmux_lib.sh"
source "$root/tests/e2e/logger_steps.sh"
LOGGER="$build/bin/logger"
source "$root/tests/e2e/share_steps.sh"

now_us() { date +%s%6N; }
cursor() { tmux -L "$E2E_SOCKET" display -p -t "$E2E_SESSION" '#{cursor_x},#{cursor_y}'; }
reading() { row_shows 25 "connecting and reading the stream"; }

# Where the cursor stands in the exchange's first field, found on a contact
# abandoned before the stream is filled.
start_redis
position C
new_contest W1XYZ A
expect_row 25 "Shared as C: up"
type_text "W9NEW"
wait_for "[W9NEW"
sleep 0.2
typed="$(cursor)"
keys Enter
poll 5 eval '[ "$(cursor)" != "$typed" ]' || fail "Enter was not answered"
sleep 0.2
exchange="$(cursor)"
keys DC
poll 5 eval '! shows "[W9NEW"' || fail "Delete did not abandon the contact"
quit_logger

# N entries: five positions share the contacts, and each sends its header.
rcli EVAL "for p = 1, 5 do
  redis.call('XADD', KEYS[1], '*', 'station', 'P' .. p, 'header', 'W1XYZ' .. string.rep(' ', 137))
end
for i = 1, tonumber(ARGV[1]) - 5 do
  local call = 'N' .. i .. 'P'
  local contact = string.format('%-18s%-12s%-9s%-4s%-7s%-5s%-6s%-6s%-6s%-6s%-5s%-3s',
    '1318' .. call, call, '01 Jan 27', string.format('%04d', (i * 7) % 1440), '20', 'CW', '2A', 'CT', '1A', 'CT', '', '')
  redis.call('XADD', KEYS[1], '*', 'station', 'P' .. (i % 5 + 1), 'record', tostring(math.floor((i - 1) / 5) + 1),
    'contact', contact, 'version', '1')
end
return 1" 1 FD "$entries_wanted" >/dev/null

# One Enter timed: the call typed and shown, then from the Enter to the
# cursor in the exchange field, in microseconds; the contact abandoned.
enter_us() {
  type_text "W9NEW"
  poll 10 shows "[W9NEW" || fail "the call was not shown"
  local start end
  start="$(now_us)"
  keys Enter
  until [ "$(cursor)" = "$exchange" ]; do :; done
  end="$(now_us)"
  keys DC
  poll 10 eval '! shows "[W9NEW"' || fail "Delete did not abandon the contact"
  echo $((end - start))
}

summary() {
  sort -n | awk -v what="$1" '{ a[NR] = $1 } END {
    if (NR == 0) { print what ": no samples"; exit }
    p99 = int(NR * 0.99 + 0.999); if (p99 > NR) p99 = NR
    printf "%s: %d samples, median %.1f ms, p99 %.1f ms, max %.1f ms\n", what, NR,
      a[int((NR + 1) / 2)] / 1000, a[p99] / 1000, a[NR] / 1000 }'
}

during="$E2E_HOME/during"
after="$E2E_HOME/after"
: >"$during"
: >"$after"
# Each run is a new late position, which reads the whole stream.
for ((run = 1; run <= runs; run++)); do
  position "D$run"
  new_contest W1XYZ A
  poll 20 reading || fail "the read never started: $(screen_text | sed -n 25p)"
  read_start="$(now_us)"
  while reading; do
    us="$(enter_us)"
    # Only an Enter both sent and answered during the read counts.
    reading && echo "$us" >>"$during"
  done
  echo "run $run: the read of $entries_wanted entries took about $((($(now_us) - read_start) / 1000)) ms"
  expect_row 25 "Shared as D$run: up" 60
  for _ in $(seq 10); do enter_us >>"$after"; done
  quit_logger
done
summary "Enter during the read" <"$during"
summary "Enter after the read (the floor)" <"$after"
