# Shared steps of the end-to-end tests of any program: the real program runs
# in a private tmux server at 80 x 25; keys go in with send-keys and the
# screen comes back with capture-pane. Every test gets its own socket, home
# and data folders. The steps of one program's screens are in its own file
# (logger_steps.sh).

set -euo pipefail

E2E_SOCKET="dorva-e2e-$$-$RANDOM"
E2E_SESSION="t"
E2E_HOME="$(mktemp -d)"
E2E_RUN=0  # counts the programs started, each with its own status file

e2e_cleanup() {
  tmux -L "$E2E_SOCKET" kill-server 2>/dev/null || true
  rm -rf "$E2E_HOME"
}
trap e2e_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "---- screen ----" >&2
  screen_text >&2 || true
  exit 1
}

# new_session SHELL_COMMAND: the session at 80 x 25 on the private server,
# running the command. tmux, with many servers starting at once, now and then
# fails to start its server ("server exited unexpectedly") before the
# command has run: the start is tried again, a few times.
new_session() {
  local try error
  for ((try = 1; try <= 5; try++)); do
    if error="$(tmux -L "$E2E_SOCKET" -f /dev/null new-session -d -x 80 -y 25 \
                  -s "$E2E_SESSION" "$1" 2>&1)"; then
      return 0
    fi
    sleep 0.2
  done
  fail "tmux did not start the session: $error"
}

# start_command DIR COMMAND...: runs the command line in the tmux session,
# started from DIR, with the private home; its standard error goes to
# stderr.txt in that home. A shell around it notes its exit status in a file
# and keeps the pane: tmux itself, with many servers starting at once, now
# and then never reaps a pane's program and so never learns its status.
start_command() {
  local dir="$1" status; shift
  E2E_RUN=$((E2E_RUN + 1))
  status="$E2E_HOME/status.$E2E_RUN"
  # Each session knows the status file of the program it runs now.
  echo "$status" >"$E2E_HOME/session.$E2E_SESSION"
  new_session "cd '$dir' && HOME='$E2E_HOME' XDG_DATA_HOME='$E2E_HOME/share' $* 2>'$E2E_HOME/stderr.txt';
     echo \$? >'$status.new'; mv '$status.new' '$status'; exec sleep 3600"
}

# start_program BINARY ARGS...: runs it in the tmux session from the private
# home, with drive folders there, no sound and the printer in a file.
start_program() {
  local binary; binary="$(realpath "$1")"; shift
  start_command "$E2E_HOME" "'$binary'" --sound off --printer "'$E2E_HOME/printer.prn'" \
    --drive-a "'$E2E_HOME/drive-a'" --drive-b "'$E2E_HOME/drive-b'" "$@"
}

screen_text() { tmux -L "$E2E_SOCKET" capture-pane -p -t "$E2E_SESSION"; }

keys() { tmux -L "$E2E_SOCKET" send-keys -t "$E2E_SESSION" "$@"; }

# Literal text, one key per character.
type_text() { tmux -L "$E2E_SOCKET" send-keys -t "$E2E_SESSION" -l "$1"; }

# Every expectation about the screen polls until it holds or its time runs
# out: the program may still be painting when the test looks, for instance
# right after a file it writes first has reached its length.

# poll SECONDS COMMAND...: until the command succeeds; false when the time
# runs out.
poll() {
  local limit="$1" i; shift
  for ((i = 0; i < limit * 20; i++)); do
    if "$@"; then return 0; fi
    sleep 0.05
  done
  "$@"
}

shows() { screen_text | grep -qF -- "$1"; }
row_shows() { screen_text | sed -n "${1}p" | grep -qF -- "$2"; }

# wait_for TEXT [SECONDS]: until the screen shows TEXT.
wait_for() {
  poll "${2:-10}" shows "$1" || fail "screen never showed: $1"
}

# expect_row ROW TEXT [SECONDS]: until row ROW (1-25) of the screen contains
# TEXT.
expect_row() {
  poll "${3:-5}" row_shows "$1" "$2" || fail "row $1 lacks: $2"
}

pane_pid() { tmux -L "$E2E_SOCKET" list-panes -t "$E2E_SESSION" -F '#{pane_pid}'; }

# The program runs as the only child of the pane's shell.
program_pid() { ps -o pid= --ppid "$(pane_pid)" | tr -d ' ' | head -1; }

# The status file of the program of this session.
status_file() { cat "$E2E_HOME/session.$E2E_SESSION"; }

# True once the program has ended.
has_exited() { [ -s "$(status_file)" ]; }
pane_dead() { has_exited; }

# wait_for_exit [SECONDS]: until the program has ended; prints its exit
# status (128 + N when signal N ended it).
wait_for_exit() {
  poll "${1:-10}" has_exited || fail "the program did not end"
  cat "$(status_file)"
}

# A new session for the next run of a program in the same home.
restart_session() {
  tmux -L "$E2E_SOCKET" kill-session -t "$E2E_SESSION" 2>/dev/null || true
}

file_size() { stat -c %s "$1" 2>/dev/null || echo 0; }

# wait_for_size FILE BYTES: until the file has that length.
wait_for_size() {
  local file="$1" size="$2" i
  for ((i = 0; i < 200; i++)); do
    [ "$(file_size "$file")" = "$size" ] && return 0
    sleep 0.05
  done
  fail "$file is $(file_size "$file") bytes, not $size"
}
