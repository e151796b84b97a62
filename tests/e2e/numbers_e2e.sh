#!/usr/bin/env bash
# Contact numbers of five digits end to end: a Sweepstakes log of 9999
# contacts written here, restored by the real logger, which logs contacts
# 10000 to 10002 with a serial and its precedence (and names a tail it has
# no room for); the records' bytes, the recent-contacts list, the log sheet
# by mode, the Cabrillo and ADIF exports, and, with a redis-server, the
# club's log that reports --merge numbers afresh.
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/logger_steps.sh"
source "$(dirname "$0")/reports_steps.sh"
LOGGER="$1"
REPORTS="$2"
DATA="$E2E_HOME/ss"
LOG="$DATA/DORVA-1.DTA"
PRN="$E2E_HOME/printer.prn"

# --- A new Sweepstakes of W1XYZ, then its log replaced by 9999 contacts on
# 20 m VOICE, sent serials with "#A" behind them as the logger stores them.
logger_new_directory "$LOGGER" "$DATA"
new_contest W1XYZ h
quit_logger
awk 'BEGIN {
  for (i = 1; i <= 9999; i++) {
    call = "W" i
    printf "%-18s%-12s%-9s%-4s%-7s%-5s%-6s%-6s%-6s%-6s%-5s%-3s", "1312" call, call, "01 Nov 26", "2100",
      "20 Mtr", "VOICE", "12A", "72SB", sprintf("%04d#A", i), "69WMA", " " i, ""
  }
}' >"$LOG"
[ "$(file_size "$LOG")" = $((9999 * 87)) ] || fail "the written log is $(file_size "$LOG") bytes"
[ "$(record_field "$LOG" 9999 87 67 6)$(record_field "$LOG" 9999 87 79 5)" = "9999#A 9999" ] \
  || fail "record 9999 was not written as meant"

# --- The logger restores it; F8 sends the serial with the precedence A.
restart_session
logger_through_directory "$LOGGER" "$DATA"
restore_contest
keys F8
type_text "#A"; keys Enter; type_text 69WMA; keys Enter
wait_for "69WMA"
keys Right  # 20 m CW
sleep 0.2
log_contact K1ABC 12A 72SB
wait_for_size "$LOG" $((10000 * 87))
log_contact K2ABC 12A 72SB
wait_for_size "$LOG" $((10001 * 87))
# A tail of two letters has no room beside five digits: it is named, not cut.
keys F8
type_text "#CT"; keys Enter; type_text 69WMA; keys Enter
wait_for "NO ROOM FOR CT"
log_contact K3ABC 12A 72SB
wait_for_size "$LOG" $((10002 * 87))
keys F3
wait_for "10002 K3ABC"
row_shows 6 "10001 K2ABC" || fail "no contact 10001 in the list: $(screen_text)"
row_shows 7 "10000 K1ABC" || fail "no contact 10000 in the list: $(screen_text)"
keys F3
wait_for "Station  Call"
quit_logger

for expected in "10000:10000A:10000" "10001:10001A:10001" "10002:10002 :10002"; do
  IFS=: read -r k sent number <<<"$expected"
  got="$(record_field "$LOG" "$k" 87 67 6):$(record_field "$LOG" "$k" 87 79 5)"
  [ "$got" = "$sent:$number" ] || fail "record $k holds sent and number '$got', not '$sent:$number'"
done

# --- The log sheet of the CW contacts: every digit of each number.
reports_chooser "NOVEMBER SWEEPSTAKES"
keys e
wait_for "SELECT THE MODE"
type_text b; keys Enter
wait_for "   SUBMISSIONS 1   "
field() { record_field "$LOG" "$1" 87 "$2" "$3"; }
trim() { local s="$1"; echo "${s%"${s##*[! ]}"}"; }
line() {  # record number
  printf '%-5s%-13s%-8s%-7s%-10s%-5s%-7s%-7s%-7s%-6s\r\n' "$1" "$(field "$1" 18 12)" \
    "$(field "$1" 43 7)" "$(field "$1" 50 5)" "$(field "$1" 30 9)" "$(field "$1" 39 4)" \
    "$(trim "$(field "$1" 55 6)")" "$(trim "$(field "$1" 61 6)")" "$(trim "$(field "$1" 67 6)")" \
    "$(trim "$(field "$1" 73 6)")"
}
sheet_done() { grep -aq "Ver. 910321" "$PRN"; }
poll 20 sheet_done || fail "no log sheet footer"
[ "$(line 10000 | cut -c 1-10)" = "10000K1ABC" ] || fail "the expected line is '$(line 10000)'"
lines="$(grep -ac '^100[0-9][0-9]K[0-9]ABC' "$PRN")"
[ "$lines" = 3 ] || fail "the sheet holds $lines lines of contacts 10000 to 10002: $(tr -d '\0' <"$PRN")"
for k in 10000 10001 10002; do
  grep -aqF "$(line "$k")" "$PRN" || fail "no line of contact $k '$(line "$k")' in: $(tr -d '\0' <"$PRN")"
done
keys q
status="$(wait_for_exit)"
[ "$status" = 0 ] || fail "reports ended with status $status"

# --- The exports: the five-digit serial and its precedence in both files.
"$REPORTS" --path "$DATA" --export cabrillo --output "$E2E_HOME/ss.log" </dev/null >/dev/null 2>"$E2E_HOME/err.txt" \
  || fail "cabrillo export: $(cat "$E2E_HOME/err.txt")"
"$REPORTS" --path "$DATA" --export adif --output "$E2E_HOME/ss.adi" </dev/null >/dev/null 2>"$E2E_HOME/err.txt" \
  || fail "adif export: $(cat "$E2E_HOME/err.txt")"
for sent in "W1XYZ      9999 A 69 WMA W9999 " "W1XYZ      10000 A 69 WMA K1ABC " \
            "W1XYZ      10001 A 69 WMA K2ABC " "W1XYZ      10002 - 69 WMA K3ABC "; do
  grep -qF "$sent" "$E2E_HOME/ss.log" || fail "no '$sent' in the Cabrillo file: $(tail -5 "$E2E_HOME/ss.log")"
done
for stx in "<STX:4>9999 " "<STX:5>10000 " "<STX:5>10001 " "<STX:5>10002 "; do
  grep -qF "$stx" "$E2E_HOME/ss.adi" || fail "no '$stx' in the ADIF file: $(tail -c 600 "$E2E_HOME/ss.adi")"
done

# --- The club's log: the 10002 records as position A's, merged and numbered
# afresh; they go in the order they were logged, so the club's log is the
# log itself, contact 10000 "10000" and never " 1000".
if command -v redis-server >/dev/null && command -v redis-cli >/dev/null; then
  source "$(dirname "$0")/share_steps.sh"
  start_redis
  {
    printf 'XADD FD * station A header "%s"\n' "$(cat "$DATA/DORVA-2.DTA")"
    fold -b -w 87 "$LOG" | awk '{ printf "XADD FD * station A record %d contact \"%s\"\n", NR, $0 }'
  } | rcli >/dev/null
  [ "$(rcli XLEN FD)" = 10003 ] || fail "the stream holds $(rcli XLEN FD) entries"
  CLUB="$E2E_HOME/club"
  mkdir -p "$CLUB"
  out="$(DORVA_SHARE_PASSWORD="$PASSWORD" "$REPORTS" --path "$CLUB" --merge "redis://127.0.0.1:$PORT/FD" 2>&1)" \
    || fail "reports --merge: $out"
  [ "$out" = "10002 contacts of 1 position (A) written to $CLUB/DORVA-1.DTA" ] || fail "reports --merge said: $out"
  cmp "$LOG" "$CLUB/DORVA-1.DTA" || fail "the club's log differs from the log"
  [ "$(record_field "$CLUB/DORVA-1.DTA" 10000 87 79 5)" = "10000" ] || fail "the club's contact 10000 is not numbered 10000"
else
  echo "no redis-server: the club's log is not merged"
fi
echo "five-digit contact numbers end to end: ok"
