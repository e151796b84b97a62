#!/usr/bin/env bash
# A shared contest on a real redis-server that fills up, and one that is
# long. The server reaches its memory limit with no eviction: position A
# logs on, says the server is full, keeps its one connection (the stream is
# not read again) and tries its entries again, later and later, not in a
# flood; once the server has room they land, each once, and B refuses them.
# Entries that are no records are counted once over a reconnection. Then
# 30,000 entries of another position are added, and reports --merge
# reads the stream, six pages of it, into the club's log.
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/logger_steps.sh"
LOGGER="$(realpath "$1")"
REPORTS="$(dirname "$LOGGER")/reports"
source "$(dirname "$0")/share_steps.sh"

expect_entries() {
  local wanted; wanted="$(printf "%s\n" "$@" | sort)"
  poll "${WITHIN:-10}" eval '[ "$(entries)" = "$wanted" ]' ||
    fail "stream: $(entries | tr '\n' ';') wanted: $(printf '%s;' "$@")"
}

# The ids of the positions' connections that read the stream: all but this
# script's own and the second connection a position ends its waits with.
readers() {
  rcli CLIENT LIST | grep -v -e 'cmd=client|list' -e 'cmd=client|unblock' -e 'cmd=auth ' | cut -d' ' -f1 | sort
}
# How often the server has refused an XADD.
refused_adds() { rcli INFO commandstats | tr -d '\r' | grep '^cmdstat_xadd:' | grep -o 'rejected_calls=[0-9]*' | cut -d= -f2; }

start_redis
for p in A B; do
  position "$p" "$E2E_HOME/password"
  new_contest W1XYZ A
  expect_row 25 "Shared as $p: up"
done
at A; log K1ABC
expect_entries "A 1 K1ABC"
at B; refused K1ABC A
poll 5 eval '[ "$(readers | wc -l)" = 2 ]' || fail "readers: $(readers | tr '\n' ' ')"
before="$(readers)"

# Full: every write is refused from now on.
rcli CONFIG SET maxmemory-policy noeviction >/dev/null
rcli CONFIG SET maxmemory 1 >/dev/null
refused_before="$(refused_adds)"
at A; log W2AAA
expect_row 25 "Shared as A: ENTRIES HELD, logging goes on here (server full)"
log W3BBB
expect_row 25 "Shared as A: ENTRIES HELD, logging goes on here (server full)"
[ "$(file_size "$E2E_HOME/A/DORVA-1.DTA")" = $((3 * 87)) ] || fail "A's log does not hold its three contacts"
sleep 4
[ "$(readers)" = "$before" ] || fail "a position connected again: $(readers | tr '\n' ' ') were $(echo $before)"
tries=$(($(refused_adds) - ${refused_before:-0}))
# Tried again after half a second, 1, 2 and 4: a handful of refusals in
# these seconds, never a flood.
[ "$tries" -ge 3 ] && [ "$tries" -le 8 ] || fail "the server refused $tries entries in 4 seconds"
expect_entries "A 1 K1ABC"

# Room again: the held entries land within the longest pause, each once.
rcli CONFIG SET maxmemory 0 >/dev/null
WITHIN=12 expect_entries "A 1 K1ABC" "A 2 W2AAA" "A 3 W3BBB"
expect_row 25 "Shared as A: up"
[ "$(readers)" = "$before" ] || fail "a position connected again: $(readers | tr '\n' ' ')"
at B; refused W3BBB A

# Entries no logger writes, a call with an 8-bit CSI and another program's,
# are counted once, and not again when every position connects anew and
# reads the stream from its start.
rcli EVAL "redis.call('XADD', KEYS[1], '*', 'station', 'C', 'record', '1', 'contact',
  string.format('%-18s%-12s%-9s%-4s%-7s%-5s%-6s%-6s%-6s%-6s%-5s%-3s',
    '1318K1\1552J', 'K1\1552J', '01 Jan 27', '1200', '20', 'CW', '2A', 'CT', '1A', 'CT', '', ''))
redis.call('XADD', KEYS[1], '*', 'sensor', 't1', 'celsius', '21.5')
return 1" 1 FD >/dev/null
at A; expect_row 25 "Shared as A: up, 0 records of other positions; 2 bad entries skipped"
rcli CLIENT KILL TYPE normal >/dev/null
poll 10 eval '[ "$(readers | wc -l)" = 2 ] && [ "$(readers)" != "$before" ]' || fail "the positions did not connect again"
at A; expect_row 25 "Shared as A: up, 0 records of other positions; 2 bad entries skipped"
at B; expect_row 25 "Shared as B: up, 3 records of other positions; 2 bad entries skipped"

# A long stream: 30,000 contacts of position P, added on the server itself.
rcli EVAL "for i = 1, 30000 do
  local call = 'N' .. i .. 'P'
  local contact = string.format('%-18s%-12s%-9s%-4s%-7s%-5s%-6s%-6s%-6s%-6s%-5s%-3s',
    '1318' .. call, call, '01 Jan 27', string.format('%04d', i % 1440), '20', 'CW', '2A', 'CT', '1A', 'CT', '', '')
  redis.call('XADD', KEYS[1], '*', 'station', 'P', 'record', tostring(i), 'contact', contact)
end
return 1" 1 FD >/dev/null
CLUB="$E2E_HOME/club"
mkdir -p "$CLUB"
out="$(DORVA_SHARE_PASSWORD="$PASSWORD" "$REPORTS" --path "$CLUB" --merge "redis://127.0.0.1:$PORT/FD" 2>&1)" ||
  fail "reports --merge: $out"
[ "$out" = "30003 contacts of 3 positions (A, B, P) written to $CLUB/DORVA-1.DTA
2 entries that are no records skipped" ] || fail "reports --merge said: $out"
[ "$(file_size "$CLUB/DORVA-1.DTA")" = $((30003 * 87)) ] || fail "the club's log is $(file_size "$CLUB/DORVA-1.DTA") bytes"
[ "$(fold -b -w 87 "$CLUB/DORVA-1.DTA" | cut -c 5-18 | sort -u | wc -l)" = 30003 ] || fail "a contact is in the club's log twice"
echo PASS
