#!/usr/bin/env bash
# The board's bound on browsers, on a real redis-server: 200 browsers hold
# the page's events and the next one is answered 503 while the page's files
# are still served; a new entry reaches every one of the 200 within a
# second; a browser that has gone gives its place back once the board next
# writes to it; a quiet browser is kept, sent a comment now and then.
# Usage: board_streams_e2e.sh BOARD
source "$(dirname "$0")/tmux_lib.sh"
BOARD="$(realpath "$1")"
command -v python3 >/dev/null || { echo "no python3"; exit 77; }
source "$(dirname "$0")/share_steps.sh"
source "$(dirname "$0")/board_steps.sh"

board_cleanup() {
  stop_board
  redis_cleanup
}
trap board_cleanup EXIT

start_redis
start_board

# A contact of position P1 whose call is $1.
contact() {
  local record
  record="$(TZ=UTC printf '%-18s%-12s%(%d %b %y)T%(%H%M)T%-7s%-5s%-32s' "1318$1" "$1" -1 -1 "20 Mtr" "CW" "")"
  rcli XADD FD '*' station P1 record "$2" contact "$record" version 1 >/dev/null
}

# The browsers are sockets of one python3, which says what it saw; it runs
# the contacts itself (redis-cli through this script's rcli) when they are due.
export BOARD_PORT PORT PASSWORD
export -f rcli contact
python3 - <<'PY' || fail "the board's bound on browsers does not hold"
import os, select, socket, subprocess, sys, time

PORT = int(os.environ["BOARD_PORT"])

def fail(why):
    print("FAIL:", why)
    sys.exit(1)

def open_events():
    s = socket.create_connection(("127.0.0.1", PORT))
    s.sendall(b"GET /events HTTP/1.1\r\nHost: board\r\nAccept: text/event-stream\r\n\r\n")
    return s

def contact(call, n):
    subprocess.run(["bash", "-c", f"contact {call} {n}"], check=True)

# Reads from every socket until each one's bytes hold `text`, for `seconds`.
def until_all(socks, got, text, seconds):
    end = time.monotonic() + seconds
    waiting = [s for s in socks if text not in got[s]]
    while waiting and time.monotonic() < end:
        ready, _, _ = select.select(waiting, [], [], max(0, end - time.monotonic()))
        for s in ready:
            data = s.recv(65536)
            if not data:
                fail("a browser's events ended")
            got[s] += data
        waiting = [s for s in waiting if text not in got[s]]
    return len(waiting)

def request(path):
    s = socket.create_connection(("127.0.0.1", PORT))
    s.settimeout(3)
    s.sendall(f"GET {path} HTTP/1.1\r\nHost: board\r\n\r\n".encode())
    data = b""
    try:
        while b"\r\n\r\n" not in data:
            chunk = s.recv(4096)
            if not chunk:
                break
            data += chunk
    except socket.timeout:
        pass
    return s, data

browsers = [open_events() for _ in range(200)]
got = {s: b"" for s in browsers}
left = until_all(browsers, got, b"data: {", 10)
if left:
    fail(f"{left} of 200 browsers got no state")

extra, head = request("/events")
if not head.startswith(b"HTTP/1.1 503") or b"\r\nRetry-After: 5\r\n" not in head:
    fail("the 201st browser is answered " + repr(head[:200]))
extra.close()
page, head = request("/")
if not head.startswith(b"HTTP/1.1 200"):
    fail("the page is not served beside 200 browsers: " + repr(head[:200]))
page.close()

# A contact reaches every browser, each of them waiting on its turn.
sent = time.monotonic()
contact("W1AW", 1)
left = until_all(browsers, got, b'"W1AW"', 1.0)
if left:
    fail(f"{left} of 200 browsers did not get the contact within a second")

# Ten browsers go; their places are free once the next state has been
# written, and ten new browsers get the state.
for s in browsers[:10]:
    s.close()
browsers = browsers[10:]
time.sleep(0.3)
contact("K2XYZ", 2)
if until_all(browsers, got, b'"K2XYZ"', 1.0):
    fail("the browsers left did not get the second contact")
time.sleep(0.3)
again = []
for _ in range(10):
    s = open_events()
    again.append(s)
    got[s] = b""
if until_all(again, got, b"data: {", 3):
    fail("the places of the browsers that went were not given back: "
         + repr([got[s][:40] for s in again if b"data: {" not in got[s]]))
extra, head = request("/events")
if not head.startswith(b"HTTP/1.1 503"):
    fail("the bound does not hold after browsers came and went: " + repr(head[:100]))
extra.close()

# Quiet for more than the board's idle time: a browser is kept, and is
# sent a comment within 16 seconds.
quiet = again[0]
got[quiet] = b""
if until_all([quiet], got, b": alive\n\n", 16.5):
    fail("a quiet browser got no comment: " + repr(got[quiet][:80]))
print("200 browsers held, the 201st refused, places given back, quiet browsers kept")
PY
kill "$BOARD_PID"
wait "$BOARD_PID"
status=$?
BOARD_PID=""
[ "$status" = 0 ] || fail "the board ended with status $status on SIGTERM with browsers connected"
echo "PASS"
