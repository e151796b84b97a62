#!/usr/bin/env bash
# The band map at 100 x 40: a scripted telnet node of the test's own sends
# spot lines as node programs write them, hamlib's dummy radio (the real
# rigctld -m 1) sits on 20 m, and the panel below the screen shows the 20 m
# spots in frequency order around the radio. Alt-S takes the spot nearest
# the radio into the call field and tunes the radio there, Alt-S again the
# next one; the contact is logged with the radio's new frequency and the
# spot is marked worked. At 80 x 25 the main screen is the same as before
# and the band map is on the aids page.
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/logger_steps.sh"
LOGGER="$(realpath "$1")"
DATA="$E2E_HOME/bandmap"
mkdir -p "$DATA"
source "$(dirname "$0")/rig_steps.sh"
command -v python3 >/dev/null || { echo "python3 is not installed"; exit 77; }

NODE_PID=""
stop_daemons() {
  local pid
  for pid in "$RIG_PID" "$NODE_PID"; do
    if [ -n "$pid" ]; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
  RIG_PID=""
  NODE_PID=""
}
trap 'stop_daemons; e2e_cleanup' EXIT

radio_at() { [ "$(rig f)" = "$1" ]; }

# A DX cluster node: the banner and the login prompt, the call the user
# gives kept in a file, then the spot lines, and the connection held open.
cat >"$E2E_HOME/node.py" <<'EOF'
import socket, sys, time
port_file, call_file = sys.argv[1], sys.argv[2]
spots = (
    "DX de W3LPL:     14005.0  W1AW         CQ CQ                          1432Z\r\n"
    "DX de K1TTT:     14025.0  N2IC         up 2                           1433Z FN32\r\n"
    "DX de EA5WU-#:   14031.5  K1ABC        CW    11 dB  25 WPM  CQ      1434Z\r\n"
    "DX de VE7CC-1:    7013.5  VE3EN        CW                             1435Z BC\r\n"
)
server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen(4)
with open(port_file + ".new", "w") as f:
    f.write(str(server.getsockname()[1]))
import os
os.rename(port_file + ".new", port_file)
while True:
    user, _ = server.accept()
    user.sendall(b"Welcome to the test node\r\n\r\nPlease enter your call: ")
    line = b""
    while b"\n" not in line:
        got = user.recv(100)
        if not got:
            break
        line += got
    with open(call_file, "w") as f:
        f.write(line.decode(errors="replace").strip())
    user.sendall(b"Hello, de TEST node\r\nW1XYZ de TEST >\r\n")
    user.sendall(spots.encode())
    try:
        while user.recv(100):
            pass
    except OSError:
        pass
EOF
python3 "$E2E_HOME/node.py" "$E2E_HOME/node.port" "$E2E_HOME/node.call" &
NODE_PID=$!
poll 5 test -s "$E2E_HOME/node.port" || fail "the node did not start"
NODE_PORT="$(cat "$E2E_HOME/node.port")"

start_rigctld
rig F 14020000 M CW 500 >/dev/null
start_program "$LOGGER" --rig "127.0.0.1:$RIG_PORT" --cluster "127.0.0.1:$NODE_PORT"
tmux -L "$E2E_SOCKET" resize-window -t "$E2E_SESSION" -x 100 -y 40
wait_for "CONTEST LOG"
keys Space
wait_for "SET THE CLOCK TO UTC TIME"
keys y
wait_for "SELECT THE DIRECTORY"
type_text "$DATA"; keys Enter
new_contest W1XYZ p
poll 5 test -s "$E2E_HOME/node.call" || fail "the logger did not log in to the node"
[ "$(cat "$E2E_HOME/node.call")" = "W1XYZ" ] || fail "the node was told '$(cat "$E2E_HOME/node.call")'"

# The 20 m spots, lowest first, the 40 m one left out.
expect_row 32 " BAND MAP 20 Mtr  RIG 14020.0  3 SPOTS  (* worked before  + new mult)"
expect_row 33 "   14005.0 W1AW"
expect_row 34 "   14025.0 N2IC"
expect_row 35 "   14031.5 K1ABC"
row_shows 36 "VE3EN" && fail "a 40 m spot on the 20 m map"

# Alt-S: N2IC, 5 kHz from the radio, is taken and the radio tuned there.
keys M-s
expect_row 21 "[N2IC        ]"
poll 5 radio_at 14025000 || fail "the radio is at $(rig f), not on N2IC"
# Alt-S again in the call field: the next spot.
keys M-s
expect_row 21 "[K1ABC       ]"
poll 5 radio_at 14031500 || fail "the radio is at $(rig f), not on K1ABC"
expect_row 35 ">  14031.5 K1ABC"
# The entry goes on as if the call were typed: RST 599 on CW, the zone.
keys Enter Enter
type_text "5"; keys Enter
wait_for_size "$DATA/DORVA-1.DTA" 87
record="$(dd if="$DATA/DORVA-1.DTA" bs=87 count=1 2>/dev/null)"
[ "${record:18:12}" = "K1ABC       " ] || fail "the contact's call: '${record:18:12}'"
[ "${record:43:12}" = "20 Mtr CW   " ] || fail "the contact's band and mode: '${record:43:12}'"
frequency="$(head -c 12 "$DATA/DORVA-F.DTA" | tr -d '\n')"
[ "$frequency" = "   14031500" ] || fail "the contact's frequency: '$frequency'"
expect_row 35 ">  14031.5 K1ABC*"
expect_row 23 "RIG 14031.50 kHz CW"

# At 80 x 25 the main screen is the one the taller terminal showed above
# the panel (the clock's row and the elapsed time aside); the map is on the
# aids page.
main_rows() { screen_text | sed -n '2,9p;11p;13,25p' | cut -c1-80 | sed 's/ *$//'; }
tall="$(main_rows)"
tmux -L "$E2E_SOCKET" resize-window -t "$E2E_SESSION" -x 80 -y 25
poll 5 test "$(screen_text | wc -l)" -le 25 || fail "the terminal did not become 80 x 25"
sleep 0.3
[ "$(main_rows)" = "$tall" ] || fail "the main screen at 80 x 25 differs: $(diff <(echo "$tall") <(main_rows))"
keys M-a
wait_for "LIVE AIDS"
expect_row 8 " BAND MAP 20 Mtr  RIG 14031.5  3 SPOTS"
expect_row 11 ">  14031.5 K1ABC*"
keys Space
wait_for "Station  Call"
quit_logger
echo "PASS"
