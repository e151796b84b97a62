# The steps of the tests that start the club's board: after share_steps.sh
# (and start_redis), start_board starts BOARD on the test's stream "FD" at a
# free loopback port found by trying, and waits until it serves its state;
# BOARD_PORT is where, BOARD_PID the process. stop_board ends it.
BOARD_PID=""
BOARD_PORT=""
start_board() {
  local try
  for ((try = 0; try < 20; try++)); do
    BOARD_PORT=$((20000 + RANDOM % 40000))
    "$BOARD" --share "redis://127.0.0.1:$PORT/FD" --listen "127.0.0.1:$BOARD_PORT" \
      --share-password-file "$E2E_HOME/password" 2>"$E2E_HOME/board.log" &
    BOARD_PID=$!
    if poll 5 eval 'curl -sf "http://127.0.0.1:$BOARD_PORT/state" >/dev/null'; then return 0; fi
    stop_board
  done
  fail "the board did not start: $(cat "$E2E_HOME/board.log")"
}
stop_board() {
  if [ -n "$BOARD_PID" ]; then kill "$BOARD_PID" 2>/dev/null || true; wait "$BOARD_PID" 2>/dev/null || true; fi
  BOARD_PID=""
}
