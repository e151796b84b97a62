# The steps of the tests that follow hamlib's dummy radio: its real rigctld
# on a free loopback port, asked and set with rigctl. Sourced after
# tmux_lib.sh (for `fail`); the test stops the daemon in its own exit trap
# with stop_rigctld.
command -v rigctld >/dev/null && command -v rigctl >/dev/null || { echo "rigctld is not installed"; exit 77; }

RIG_PID=""
stop_rigctld() {
  if [ -n "$RIG_PID" ]; then
    kill "$RIG_PID" 2>/dev/null || true
    wait "$RIG_PID" 2>/dev/null || true
  fi
  RIG_PID=""
}

# rig COMMAND...: rigctl's answer to COMMAND on the test's daemon.
rig() { rigctl -m 2 -r "127.0.0.1:$RIG_PORT" "$@" 2>/dev/null; }
our_rigctld_answers() { kill -0 "$RIG_PID" 2>/dev/null && rig f >/dev/null; }

# start_rigctld [PORT]: the dummy radio's daemon on PORT, or on a free port
# found by trying: a port another test took makes rigctld end at once.
start_rigctld() {
  local try i
  for ((try = 0; try < 20; try++)); do
    RIG_PORT="${1:-$((20000 + RANDOM % 40000))}"
    rigctld -m 1 -T 127.0.0.1 -t "$RIG_PORT" >/dev/null 2>&1 &
    RIG_PID=$!
    for ((i = 0; i < 40; i++)); do
      sleep 0.05
      kill -0 "$RIG_PID" 2>/dev/null || break
      if our_rigctld_answers; then return 0; fi
    done
    stop_rigctld
  done
  fail "rigctld did not start"
}
