#!/usr/bin/env bash
# The club's board in a real browser (Debian's chromium driven by
# puppeteer-core) on a Field Day of two real loggers shared through a real
# redis-server: after each contact the page's figures are those of the
# stream, and the contact is on the page within a second; a forged entry
# with markup for a call shows the characters and runs nothing; a second
# browser shows the same; the server stopped and started empty, the page says
# the board lost the contest and catches up once the positions have sent
# their records again; the chart has one bar an hour; and at the end the page
# equals the club's log that reports --merge writes.
# Usage: board_browser_e2e.sh LOGGER BOARD REPORTS BROWSER_TEST_FOLDER
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/logger_steps.sh"
LOGGER="$(realpath "$1")"
BOARD="$(realpath "$2")"
REPORTS="$(realpath "$3")"
DRIVER="$(realpath "$4")/board_page.mjs"
CHROMIUM="${CHROMIUM:-/usr/bin/chromium}"
[ -x "$CHROMIUM" ] || { echo "no chromium"; exit 77; }
[ -d "$(dirname "$DRIVER")/node_modules/puppeteer-core" ] || { echo "no puppeteer-core (npm ci in tests/browser)"; exit 77; }
source "$(dirname "$0")/share_steps.sh"
source "$(dirname "$0")/board_steps.sh"

DRIVER_PID=""
# The driver is asked to close its browser and end; one that does not within
# five seconds is killed.
board_cleanup() {
  if [ -n "$DRIVER_PID" ]; then
    { echo quit >&"${DRIVE[1]}"; } 2>/dev/null || true
    for ((try = 0; try < 50; try++)); do kill -0 "$DRIVER_PID" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$DRIVER_PID" 2>/dev/null || true
    wait "$DRIVER_PID" 2>/dev/null || true
  fi
  stop_board
  redis_cleanup
}
trap board_cleanup EXIT

start_redis
start_board
URL="http://127.0.0.1:$BOARD_PORT/"

# The club as the stream holds it: per position its records' count and
# last call, the calls, and the Field Day points (1 VOICE, 2 otherwise; the
# test logs no repeats).
club() {
  rcli --raw XRANGE FD - + | awk '
    /^station$/ { getline s; next } /^record$/ { getline r; next }
    /^contact$/ { getline c; call = substr(c, 19, 12); sub(/ +$/, "", call); mode = substr(c, 51, 5); sub(/ +$/, "", mode)
                  if (call !~ /^[A-Z0-9\/]+$/) next
                  key = s " " r; if (!(key in seen)) { seen[key] = 1; count[s]++ }
                  if (r + 0 >= top[s] + 0) { top[s] = r; last[s] = call }
                  calls[key] = call; modes[key] = mode; next }
    END {
      total = 0; points = 0; first = 1
      printf "{\"positions\":{"
      for (s in count) { printf "%s\"%s\":{\"contacts\":%d}", first ? "" : ",", s, count[s]; first = 0; total += count[s] }
      for (k in modes) points += modes[k] == "VOICE" ? 1 : 2
      printf "},\"contacts\":%d,\"points\":%d,\"claimed\":%d}\n", total, points, points
    }'
}

# logged_at POSITION CALL LENGTH: the contact logged at the position is on every
# page within a second of its record reaching the position's log, and the
# pages' figures are the stream's once it holds LENGTH entries.
logged_at() {
  at "$1"
  log "$2"
  local browser
  for browser in first ${SECOND:-}; do
    page expect "$browser" 1000 "{\"recentHas\":\"$2\"}"
    echo "$2 at $1 on the page of the $browser browser after ${ANSWER#ok } ms"
  done
  local length="$3"
  poll 10 eval '[ "$(rcli XLEN FD)" -ge "$length" ]' || fail "the stream lacks $2"
  page expect first 3000 "$(club)"
}

for p in A B; do
  position "$p" "$E2E_HOME/password"
  new_contest W1XYZ A
  expect_row 25 "Shared as $p: up"
done

coproc DRIVE { CHROMIUM="$CHROMIUM" exec node "$DRIVER" 2>"$E2E_HOME/driver.log"; }
DRIVER_PID=$DRIVE_PID
# page COMMAND...: the answer of the browser's driver, which must be ok.
ANSWER=""
page() {
  echo "$*" >&"${DRIVE[1]}"
  IFS= read -r -t 60 ANSWER <&"${DRIVE[0]}" || fail "the browser's driver gave no answer: $(cat "$E2E_HOME/driver.log")"
  case "$ANSWER" in ok*) ;; *) fail "page $1 $2: $ANSWER" ;; esac
}

page open first "$URL"
page expect first 5000 '{"status":"up","fieldDay":true,"skipped":0}'
# Field Day: the page says where the bonus points are.
curl -s "$URL" | grep -q "Bonus points are claimed on each logger" || fail "the page does not say the bonus points are missing"

# Each position sent its header when it started: two entries.
logged_at A K1ABC 3
logged_at B W9BEE 4
logged_at A K2DEF 5
page expect first 1000 '{"positions":{"A":{"contacts":2,"last10":2,"last60":2},"B":{"contacts":1,"last10":1}}}'

# Forged entries under a position no logger runs: markup for a call is no
# record, skipped as the positions skip it; markup in the band and mode
# fields shows as the characters and runs nothing.
now_date="$(date -u '+%d %b %y')" now_time="$(date -u '+%H%M')"
forge() {
  local record
  record="$(printf '%-18s%-12s%-9s%-4s%-7s%-5s%-32s' "$2" "$3" "$now_date" "$now_time" "$4" "$5" "")"
  [ "${#record}" = 87 ] || fail "the forged record is ${#record} bytes"
  rcli XADD FD '*' station Z record "$1" contact "$record" version 1 >/dev/null
}
forge 1 "1318K9XSS" "<img src=x>" "20 Mtr" "CW"
forge 2 "1318K9XSS" "K9XSS" "<img>" "<svg>"
page expect first 1000 '{"recent":["K9XSS"],"positions":{"Z":{"contacts":1,"last":"'"$now_time"' K9XSS <img> <svg>"}},"skipped":1}'
page injected first "<img>"
page expect first 1000 "$(club)"

SECOND=second
page open second "$URL"
page expect second 3000 "$(club)"
logged_at B W3GHI 7

# The server goes, and comes back without the stream: the page says the
# board lost the contest, and the positions send their records again.
stop_redis
page expect first 3000 '{"status":"lost"}'
page expect second 3000 '{"status":"lost"}'
echo "the page says: $(curl -s "${URL}state" | grep -o '"link":{[^}]*}')"
rm -rf "$REDIS_DIR/appendonlydir" "$REDIS_DIR"/*.aof
FIXED_PORT=1 start_redis
at A; expect_row 25 "Shared as A: up"
at B; expect_row 25 "Shared as B: up"
# Z's forged contact is gone with the old stream.
poll 10 eval '[ "$(rcli XLEN FD)" -ge 6 ]' || fail "the positions did not send their records again"
page expect first 5000 '{"status":"up","contacts":4}'
page expect first 3000 "$(club)"
page expect second 3000 "$(club)"
logged_at A K4JKL 7

# One bar for each hour from the first contact's to the last's.
hours="$(rcli --raw XRANGE FD - + | awk '/^contact$/ { getline c; h = substr(c, 40, 2) + 0; if (min == "" || h < min) min = h; if (max == "" || h > max) max = h }
  END { print (max - min + 24) % 24 + 1 }')"
page chart first "$hours"

# The club's log of reports --merge: the same contacts, last first.
mkdir -p "$E2E_HOME/club"
DORVA_SHARE_PASSWORD="$PASSWORD" "$REPORTS" --path "$E2E_HOME/club" --merge "redis://127.0.0.1:$PORT/FD" >/dev/null
merged="$(for ((i = 5; i >= 1; i--)); do printf '%s\n' "$(record_field "$E2E_HOME/club/DORVA-1.DTA" "$i" 87 18 12)" | sed 's/ *$//'; done |
  awk 'NF { printf "%s\"%s\"", n++ ? "," : "", $0 }')"
echo "the club's log, last first: $merged"
page expect first 1000 "{\"contacts\":5,\"recent\":[$merged]}"

# Read only: nothing but GET, no file beside the page's, unknown paths 404.
for method in POST PUT DELETE; do
  [ "$(curl -s -o /dev/null -w '%{http_code}' -X "$method" -d x "${URL}state")" = 405 ] || fail "$method is answered"
done
for path in nope ../../etc/passwd %2e%2e/CMakeLists.txt board.js/../../../README.md state/x; do
  [ "$(curl -s -o /dev/null -w '%{http_code}' --path-as-is "$URL$path")" = 404 ] || fail "/$path is served"
done
# A header under a position that goes first by name, with markup for the
# contest's name: the page's heading shows the characters.
header="$(printf '%-10s%-26s%-106s' "W0XSS" "<svg onload=alert(1)>" "")"
rcli XADD FD '*' station 0 header "$header" >/dev/null
page expect first 1000 '{"contest":"<svg onload=alert(1)>","fieldDay":false}'
page injected first "<svg onload=alert(1)>"
page quit
echo "PASS"
