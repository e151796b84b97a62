#!/usr/bin/env bash
# A shared Field Day on a real redis-server under three faults. Position A
# reaches the server through a proxy that holds one connection back: A's
# first contact is held on the way, A connects again, the contact is
# corrected and sent again, and the held entry lands after the correction;
# position C refuses the corrected call and takes the old one as new, and
# the club's log has the correction. An entry written by hand under A's name
# is undone by A at once and said on A's row. A second logger started as A
# finds the name in use, says so and logs on its own, while A stays up; A's
# claim of the name goes when A ends.
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/logger_steps.sh"
LOGGER="$(realpath "$1")"
source "$(dirname "$0")/share_steps.sh"
REPORTS="$(dirname "$LOGGER")/reports"
command -v python3 >/dev/null || { echo "no python3"; exit 77; }

PROXY_PID=""
proxy_cleanup() {
  if [ -n "$PROXY_PID" ]; then kill "$PROXY_PID" 2>/dev/null || true; wait "$PROXY_PID" 2>/dev/null || true; fi
  redis_cleanup
}
trap proxy_cleanup EXIT

# The stream's record entries in its order, "STATION RECORD CALL VERSION"
# (0 for an entry without a version).
in_order() {
  rcli --raw XRANGE FD - + | awk '
    function flush() { if (c != "") print s, r, c, (v == "" ? 0 : v); s = r = c = v = "" }
    /^[0-9]+-[0-9]+$/ { flush(); next }
    /^station$/ { getline s; next } /^record$/ { getline r; next } /^version$/ { getline v; next }
    /^contact$/ { getline c; c = substr(c, 19, 12); sub(/ +$/, "", c); if (c == "") c = "-"; next }
    END { flush() }'
}
of_a1() { in_order | grep '^A 1 ' | cut -d' ' -f3,4 | tr '\n' ';'; }
# The form of A's record 1 that stands by the versions, "CALL VERSION".
standing_a1() { in_order | awk '$1 == "A" && $2 == 1 && $4 >= v { v = $4; c = $3 } END { print c, v }'; }

# new_at_c CALL: C takes the call as new, asking for its exchange (Delete
# abandons it). A refusal would blank the call-sign field at once; half a
# second is ample.
new_at_c() {
  at C
  type_text "$1"; keys Enter
  sleep 0.5
  if row_shows 12 "WORKED BEFORE" || ! row_shows 21 "[$1"; then fail "$1 was refused at C"; fi
  keys DC
}

start_redis
python3 "$(dirname "$0")/hold_proxy.py" "$E2E_HOME/proxy.port" "$PORT" &
PROXY_PID=$!
poll 5 test -s "$E2E_HOME/proxy.port" || fail "the proxy did not start"
PROXY_PORT="$(cat "$E2E_HOME/proxy.port")"

VIA_PORT="$PROXY_PORT" position A "$E2E_HOME/password"
new_contest W1XYZ A
expect_row 25 "Shared as A: up"
position C "$E2E_HOME/password"
new_contest W1XYZ A
expect_row 25 "Shared as C: up"
log W3CCC

# The proxy holds the XADD of A's first contact; A gives up on that
# connection, and the contact is corrected meanwhile.
kill -USR1 "$PROXY_PID"
at A
log K1ABC
keys F2
type_text "K1ABX"; keys Enter
poll 5 eval 'head -c 30 "$E2E_HOME/A/DORVA-1.DTA" | grep -q K1ABX' || fail "A's correction is not on disk"
keys F2
poll 15 eval '[ -n "$(of_a1)" ]' || fail "A's record never reached the stream"
[[ "$(of_a1)" =~ ^K1ABX\ [0-9]+\;$ ]] || fail "A's record 1 in the stream before the held entry: $(of_a1)"
sent_again="$(of_a1)"
expect_row 25 "Shared as A: up"
# The held entries land late, after the correction sent again: the first
# contact's (version 1) and, when A had corrected it before the connection
# was given up, the correction's too. The correction sent again stands.
kill -USR2 "$PROXY_PID"
poll 5 eval '[[ "$(of_a1)" == *K1ABC* ]]' || fail "the held entry never landed: $(of_a1)"
[[ "$(of_a1)" =~ ^${sent_again}K1ABC\ 1\;(K1ABX\ [0-9]+\;)?$ ]] || fail "A's record 1 in the stream: $(of_a1)"
[ "$(standing_a1)" = "${sent_again%;}" ] || fail "A's record 1 that stands: $(standing_a1), in $(of_a1)"
landed="$(of_a1)"
at C
refused K1ABX A
new_at_c K1ABC
# A sent nothing back over the old form: it is no forgery.
sleep 1
[ "$(of_a1)" = "$landed" ] || fail "A answered its own old form: $(of_a1)"
at A
row_shows 25 "forged" && fail "A counted its own old form as forged"

# An entry under A's name of a form A never wrote: A's own goes back at once.
forged="$(head -c 87 "$E2E_HOME/A/DORVA-1.DTA" | sed 's/K1ABX/K9FAK/g')"
rcli XADD FD '*' station A record 1 contact "$forged" version 50 >/dev/null
at A
expect_row 25 "Shared as A: up, 1 records of other positions; 1 forged entry undone"
poll 5 eval '[[ "$(of_a1)" == "${landed}K9FAK 50;K1ABX 51;" ]]' || fail "A's record 1 in the stream: $(of_a1)"
at C
refused K1ABX A
new_at_c K9FAK

# A second logger as A: the name is in use, nothing it logs is shared, and
# A's record stands.
AS=A2 position A "$E2E_HOME/password"
new_contest W1XYZ A
expect_row 25 "Shared as A: NAME IN USE at another position, logging goes on here"
log W5EEE
sleep 1.5
expect_row 25 "Shared as A: NAME IN USE at another position"
in_order | grep -q W5EEE && fail "the second A shared its contact: $(in_order | tr '\n' ';')"
[[ "$(of_a1)" == *"K1ABX 51;" ]] || fail "A's record 1 in the stream: $(of_a1)"
at A
expect_row 25 "Shared as A: up"
at C
refused K1ABX A
at A2
quit_logger
# A's claim goes with A.
[ "$(rcli EXISTS FD:position:A)" = 1 ] || fail "A holds no claim of its name"
at A
quit_logger
[ "$(rcli EXISTS FD:position:A)" = 0 ] || fail "A's claim outlived A"

# The club's log has A's own form.
CLUB="$E2E_HOME/club"
mkdir -p "$CLUB"
out="$(DORVA_SHARE_PASSWORD="$PASSWORD" "$REPORTS" --path "$CLUB" --merge "redis://127.0.0.1:$PORT/FD" 2>&1)" ||
  fail "reports --merge: $out"
[ "$out" = "2 contacts of 2 positions (A, C) written to $CLUB/DORVA-1.DTA" ] || fail "reports --merge said: $out"
calls="$(fold -b -w 87 "$CLUB/DORVA-1.DTA" | cut -c 19-23 | sort | tr '\n' ' ')"
[ "$calls" = "K1ABX W3CCC " ] || fail "the club's log holds: $calls"
echo PASS
