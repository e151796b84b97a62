# The steps of the shared-contest tests, sourced after tmux_lib.sh and
# logger_steps.sh with $LOGGER set: a redis-server on a free loopback port
# with a password, its stream kept in an append-only file in the test's home
# and stopped when the test ends; the loggers of the positions, each in a
# session of its own. Needs redis-server and redis-cli: a test without them
# is skipped.
command -v redis-server >/dev/null && command -v redis-cli >/dev/null || { echo "no redis-server"; exit 77; }

REDIS_DIR="$E2E_HOME/redis"
mkdir -p "$REDIS_DIR"
PORT=""
REDIS_PID=""

redis_cleanup() {
  if [ -n "$REDIS_PID" ]; then kill "$REDIS_PID" 2>/dev/null || true; wait "$REDIS_PID" 2>/dev/null || true; fi
  e2e_cleanup
}
trap redis_cleanup EXIT

PASSWORD="club-secret-$$"
printf '%s\n' "$PASSWORD" >"$E2E_HOME/password"
rcli() { REDISCLI_AUTH="$PASSWORD" redis-cli -p "$PORT" "$@"; }

# start_redis: on $PORT when it is set, else on the first free port tried;
# the stream is kept in an append-only file, so a stop loses nothing.
start_redis() {
  local try port
  for ((try = 0; try < 20; try++)); do
    port="${PORT:-$((20000 + RANDOM % 40000))}"
    redis-server --port "$port" --bind 127.0.0.1 --dir "$REDIS_DIR" --save "" \
      --appendonly yes --requirepass "$PASSWORD" --logfile "$REDIS_DIR/log" >/dev/null 2>&1 &
    REDIS_PID=$!
    PORT="$port"
    if poll 5 eval 'rcli ping 2>/dev/null | grep -q PONG'; then return 0; fi
    kill "$REDIS_PID" 2>/dev/null || true
    wait "$REDIS_PID" 2>/dev/null || true
    REDIS_PID=""
    [ -n "${FIXED_PORT:-}" ] && sleep 0.5 || PORT=""
  done
  fail "redis-server did not start"
}

stop_redis() {
  rcli shutdown >/dev/null 2>&1 || true
  wait "$REDIS_PID" 2>/dev/null || true
  REDIS_PID=""
}

# entries [STREAM]: the stream's records (FD unless named), one
# "STATION RECORD CALL" line each, sorted (the positions send what the
# server missed at the same time).
entries() {
  rcli --raw XRANGE "${1:-FD}" - + | awk '
    /^station$/ { getline s; next } /^record$/ { getline r; next }
    /^contact$/ { getline c; c = substr(c, 19, 12); sub(/ +$/, "", c); print s, r, c }' | sort
}

# position NAME [PASSWORD_FILE]: the logger of position NAME in session
# NAME, its data in its own folder, up to the restoration question; the
# password from the file, or without one from the environment. The server
# is reached on $VIA_PORT when that is set (a proxy), and the session and
# folder are named $AS when that is set (a second position of one name).
position() {
  local as="${AS:-$1}" port="${VIA_PORT:-$PORT}"
  E2E_SESSION="$as"
  mkdir -p "$E2E_HOME/$as"
  if [ -n "${2:-}" ]; then
    start_program "$LOGGER" --share "redis://127.0.0.1:$port/FD" --station "$1" --share-password-file "'$2'"
  else
    start_command "$E2E_HOME" "DORVA_SHARE_PASSWORD='$PASSWORD'" "'$LOGGER'" --sound off \
      --printer "'$E2E_HOME/printer.prn'" --drive-a "'$E2E_HOME/drive-a'" --drive-b "'$E2E_HOME/drive-b'" \
      --share "redis://127.0.0.1:$port/FD" --station "$1"
  fi
  wait_for "CONTEST LOG"
  keys Space
  wait_for "SET THE CLOCK TO UTC TIME"
  keys y
  wait_for "SELECT THE DIRECTORY"
  type_text "$E2E_HOME/$as"; keys Enter
}

at() { E2E_SESSION="$1"; }

# log CALL: a Field Day contact at the current position, on disk.
log() {
  local log="$E2E_HOME/$E2E_SESSION/DORVA-1.DTA" before
  before="$(file_size "$log")"
  type_text "$1"; keys Enter
  type_text "2A"; keys Enter
  type_text "CT"; keys Enter
  wait_for_size "$log" $((before + 87))
}

# refused CALL POSITION: the station is refused as worked at POSITION.
refused() {
  local log="$E2E_HOME/$E2E_SESSION/DORVA-1.DTA" before
  before="$(file_size "$log")"
  type_text "$1"; keys Enter
  expect_row 12 "WORKED BEFORE"
  expect_row 23 "Worked at $2"
  [ "$(file_size "$log")" = "$before" ] || fail "$1 was logged at $E2E_SESSION"
}
