#!/usr/bin/env bash
# Measures the logger in a real terminal (tmux, 80 x 25): the CPU it uses
# and how often it wakes while it waits at the clock screen and at the main
# screen, and the bytes of terminal output that typing one call-sign
# character causes.
# Usage: bench/measure_terminal.sh build/bin/logger
source "$(dirname "$0")/../tests/e2e/tmux_lib.sh"
source "$(dirname "$0")/../tests/e2e/logger_steps.sh"
LOGGER="$(realpath "$1")"
DATA="$E2E_HOME/measure"
mkdir -p "$DATA"

# CPU seconds (user + system) of a process so far.
cpu_seconds() {
  awk -v hz="$(getconf CLK_TCK)" '{ print ($14 + $15) / hz }' "/proc/$1/stat"
}

# Times the process has given up the processor to wait so far: each is one
# wake-up when the wait ends.
waits() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/status"; }

# idle_cpu LABEL SECONDS: the share of one core used and the wake-ups per
# second over SECONDS.
idle_cpu() {
  local pid before after waits_before waits_after
  pid="$(program_pid)"
  before="$(cpu_seconds "$pid")"
  waits_before="$(waits "$pid")"
  sleep "$2"
  after="$(cpu_seconds "$pid")"
  waits_after="$(waits "$pid")"
  awk -v a="$before" -v b="$after" -v s="$2" -v l="$1" -v w="$((waits_after - waits_before))" \
    'BEGIN { printf "idle CPU at %s: %.2f %% of one core, %.1f wake-ups a second, over %d s\n", l, (b - a) * 100 / s, w / s, s }'
}

start_program "$LOGGER"
wait_for "CONTEST LOG"
keys Space
wait_for "SET THE CLOCK TO UTC TIME"
sleep 1
idle_cpu "the clock screen" 10
keys y
wait_for "SELECT THE DIRECTORY"
type_text "$DATA"; keys Enter
new_contest W1XYZ a
sleep 1
idle_cpu "the main screen" 10

# Output of one typed character: the first character of a call sign, then
# one more inside the editor, each measured apart from the clock's ticks by
# taking the smallest burst seen right after the key.
out="$E2E_HOME/pane.out"
measure_key() {
  : >"$out"
  tmux -L "$E2E_SOCKET" pipe-pane -O -t "$E2E_SESSION" "cat >> '$out'"
  sleep 0.3
  : >"$out"
  type_text "$1"
  sleep 0.15
  tmux -L "$E2E_SOCKET" pipe-pane -t "$E2E_SESSION"
  [ -n "${KEEP_OUTPUT:-}" ] && cp "$out" "$KEEP_OUTPUT.$1"
  echo "terminal output for typing '$1' ($2): $(file_size "$out") bytes"
}
sleep 0.9
measure_key K "first character of the call sign"
sleep 0.9
measure_key 1 "a character inside the call-sign editor"
