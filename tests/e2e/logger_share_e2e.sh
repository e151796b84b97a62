#!/usr/bin/env bash
# Three positions of one Field Day shared through a real redis-server on a
# free loopback port: a station logged at A is refused at B and C; the
# server stops and comes back while A and B log, and every record is in the
# stream once; B killed with kill -9 and restored sends nothing twice; a late
# position D refuses them all; entries written by hand that are no records
# are skipped with a notice; the server wants a password, which comes from
# a file or from the environment, and a wrong one keeps the share down; and the club's log from reports --merge holds
# every position's records by date and time, numbered afresh.
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/logger_steps.sh"
LOGGER="$(realpath "$1")"
source "$(dirname "$0")/share_steps.sh"

printf 'wrong\n' >"$E2E_HOME/wrong-password"

REPORTS="$(dirname "$LOGGER")/reports"

expect_entries() {
  local wanted; wanted="$(printf "%s\n" "$@" | sort)"
  poll 10 eval '[ "$(entries)" = "$wanted" ]' ||
    fail "stream: $(entries | tr '\n' ';') wanted: $(printf '%s;' "$@")"
}

start_redis
for p in A B C; do
  position "$p" "$E2E_HOME/password"
  new_contest W1XYZ A
  expect_row 25 "Shared as $p: up"
done

at A; log K1ABC
expect_entries "A 1 K1ABC"
at B; refused K1ABC A
at C; refused K1ABC A
at B; log W9BEE

# The server goes; A and B log on, and say the share is down.
stop_redis
at A; expect_row 25 "Shared as A: DOWN"
log W2AAA
at B; expect_row 25 "Shared as B: DOWN"
log W3BBB
at A; log W4CCC
FIXED_PORT=1 start_redis
at A; expect_row 25 "Shared as A: up"
at B; expect_row 25 "Shared as B: up"
expect_entries "A 1 K1ABC" "B 1 W9BEE" "A 2 W2AAA" "B 2 W3BBB" "A 3 W4CCC"
at C; refused W3BBB B
refused W4CCC A

# B dies with kill -9 and is restored: the stream has all it logged. The
# claim of its name that the dead logger left is taken over at once, long
# before it would have lapsed.
at B
kill -9 "$(program_pid)"
restart_session
position B "$E2E_HOME/password"
restore_contest
expect_row 25 "Shared as B: up"
refused W2AAA A
log W5DDD
expect_entries "A 1 K1ABC" "B 1 W9BEE" "A 2 W2AAA" "B 2 W3BBB" "A 3 W4CCC" "B 3 W5DDD"

# Entries of no position's log are skipped with a notice, never duped.
rcli XADD FD '*' station C record 7 contact "garbage" >/dev/null
rcli XADD FD '*' sensor t1 celsius 21.5 >/dev/null
rcli XADD FD '*' station C record 8 contact "$(printf '%-87s' 'XX99GARBAGE')" >/dev/null

# A position with the wrong password stays down.
position E "$E2E_HOME/wrong-password"
new_contest W1XYZ A
expect_row 25 "Shared as E: DOWN, logging goes on here (the server refused the password"
restart_session

# A late position D, its password from the environment, refuses every
# station worked so far.
position D
new_contest W1XYZ A
expect_row 25 "Shared as D: up, 6 records of other positions; 3 bad entries skipped"
for worked in K1ABC:A W9BEE:B W2AAA:A W3BBB:B W4CCC:A W5DDD:B; do
  refused "${worked%%:*}" "${worked##*:}"
done
log K9DDD
at A; expect_row 25 "Shared as A: up, 4 records of other positions; 3 bad entries skipped"
refused K9DDD D

# The club's log: each position's records, by date, time, position and
# record number, with the contact number field counting afresh.
CLUB="$E2E_HOME/club"
mkdir -p "$CLUB"
expected="$E2E_HOME/expected.dta"
for p in A B C D; do
  [ -s "$E2E_HOME/$p/DORVA-1.DTA" ] || continue
  fold -b -w 87 "$E2E_HOME/$p/DORVA-1.DTA" | awk -v p="$p" '{ printf "%s %s %s %06d %s\n", substr($0, 38, 2) substr($0, 34, 3) substr($0, 31, 2), substr($0, 40, 4), p, NR, $0 }'
done | sort | cut -c 23- | awk '{ printf "%s%-5s%s", substr($0, 1, 79), " " NR, substr($0, 85, 3) }' >"$expected"
out="$(DORVA_SHARE_PASSWORD="$PASSWORD" "$REPORTS" --path "$CLUB" --merge "redis://127.0.0.1:$PORT/FD" 2>&1)" || fail "reports --merge: $out"
[ "$out" = "7 contacts of 4 positions (A, B, C, D) written to $CLUB/DORVA-1.DTA
3 entries that are no records skipped" ] || fail "reports --merge said: $out"
[ "$(file_size "$expected")" = $((7 * 87)) ] || fail "the expected log is $(file_size "$expected") bytes"
cmp "$expected" "$CLUB/DORVA-1.DTA" || fail "the club's log differs from the positions' logs"
cmp "$E2E_HOME/A/DORVA-2.DTA" "$CLUB/DORVA-2.DTA" || fail "the club's header is not A's"
# A second merge never writes over a log.
if out="$("$REPORTS" --path "$CLUB" --merge "redis://127.0.0.1:$PORT/FD" \
  --share-password-file "$E2E_HOME/password" 2>&1)"; then
  fail "a merge wrote over the club's log"
fi
grep -qF "already holds a contact log" <<<"$out" || fail "the second merge said: $out"
# A merge whose header cannot be written leaves no log behind either: both
# files take their names only once both are on disk.
mkdir -p "$E2E_HOME/club2/DORVA-2.DTA"
if out="$(DORVA_SHARE_PASSWORD="$PASSWORD" "$REPORTS" --path "$E2E_HOME/club2" \
  --merge "redis://127.0.0.1:$PORT/FD" 2>&1)"; then
  fail "a merge without its header said: $out"
fi
[ "$(ls -A "$E2E_HOME/club2")" = DORVA-2.DTA ] || fail "a failed merge left: $(ls -A "$E2E_HOME/club2")"

# A corrects the call of its newest contact on the recent-contacts screen:
# the correction replaces it at D.
at A
keys F2
type_text "W4CCX"; keys Enter
wait_for_size "$E2E_HOME/A/DORVA-1.DTA" $((3 * 87))
poll 5 eval 'tail -c 87 "$E2E_HOME/A/DORVA-1.DTA" | grep -q "^1318W4CCX\|^0412W4CCX"' || fail "A's correction is not on disk"
keys F2
poll 5 eval 'entries | grep -qx "A 3 W4CCX"' || fail "the correction is not in the stream"
at D
refused W4CCX A
# W4CCC is new at D now: its exchange is asked for (Delete abandons it). A
# refusal would blank the call-sign field at once; half a second is ample.
type_text "W4CCC"; keys Enter
sleep 0.5
if row_shows 12 "WORKED BEFORE" || ! row_shows 21 "[W4CCC"; then
  fail "W4CCC was refused at D after A's correction"
fi
keys DC
echo PASS
