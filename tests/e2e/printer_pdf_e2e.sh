#!/usr/bin/env bash
# Printouts as PDF files on both programs: the logger prints every contact
# while logging into one PDF, written when it quits; the reports program
# prints the log sheet and the dupe sheet of that log into another, one page
# each; no raw printer file is made; and a PDF file that cannot be written
# ends the program at start with its message.
# Usage: printer_pdf_e2e.sh LOGGER REPORTS
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/logger_steps.sh"
source "$(dirname "$0")/reports_steps.sh"
LOGGER="$1"
REPORTS="$2"
DATA="$E2E_HOME/cqww"
LOG="$DATA/DORVA-1.DTA"
CONTACTS="$E2E_HOME/contacts.pdf"
SHEETS="$E2E_HOME/sheets.pdf"
mkdir -p "$DATA"

pages() { pdfinfo "$1" | awk '/^Pages:/ { print $2 }'; }
# The PDF's text with every run of blanks made one.
text_of() { pdftotext -layout "$1" - | tr -s ' '; }

# --- The logger, printout on, three contacts of the CQ World Wide DX.
start_program "$LOGGER" --printer "'pdf:$CONTACTS'"
wait_for "CONTEST LOG"
keys Space
wait_for "SET THE CLOCK TO UTC TIME"
keys y
wait_for "SELECT THE DIRECTORY"
type_text "$DATA"; keys Enter
wait_for "DATA RESTORATION"
keys n
wait_for "PRINTOUT"
keys y
wait_for "Turn on the printer and align the paper."
keys Space
wait_for "Enter your call sign here:"
type_text W1XYZ; keys Enter
wait_for "SELECT A CONTEST"
keys p
wait_for "Station  Call"
n=0
for contact in DL1ABC:14 JA1XYZ:25 VK2DEF:30; do
  type_text "${contact%%:*}"; keys Enter Enter
  type_text "${contact##*:}"; keys Enter
  n=$((n + 1))
  wait_for_size "$LOG" $((n * 87))
done
[ ! -e "$CONTACTS" ] || fail "the PDF was written before the logger ended"
quit_logger
[ "$(pages "$CONTACTS")" = 1 ] || fail "the contacts PDF has $(pages "$CONTACTS") pages"
contacts="$(text_of "$CONTACTS")"
for line in "CQ WORLDWIDE DX CONTEST Logsheet Page 1" "Call Sign Used: W1XYZ" \
  "# CALL SIGN BAND MODE Date Time Received Sent" "0001 DL1ABC 23 Cm VOICE" "0003 VK2DEF 23 Cm VOICE"; do
  grep -qF "$line" <<<"$contacts" || fail "no '$line' in the contacts PDF: $contacts"
done

# --- The reports program: the log sheet and the dupe sheet.
restart_session
start_program "$REPORTS" --path "'$DATA'" --printer "'pdf:$SHEETS'"
wait_for "REPORTS PROGRAM"
keys Space
wait_for "   MISCELLANEOUS   "
setup_station
# A sheet polls the keyboard for Esc while it prints and drops other keys,
# so the key back to the page is sent again until the page comes.
back_to_submissions() {
  local i
  for ((i = 0; i < 10; i++)); do
    keys g
    poll 2 shows "   SUBMISSIONS 1   " && return 0
  done
  fail "the SUBMISSIONS 1 page never came back"
}
CHOOSER="Which report do you want for the CQ WORLDWIDE DX CONTEST contest?"
keys p p a
wait_for "$CHOOSER"
keys c
back_to_submissions
keys a
wait_for "$CHOOSER"
keys b
back_to_submissions
keys p p
wait_for "   MISCELLANEOUS   "
keys q
status="$(wait_for_exit)"
[ "$status" = 0 ] || fail "reports ended with status $status"
[ "$(pages "$SHEETS")" = 2 ] || fail "the sheets PDF has $(pages "$SHEETS") pages"
sheets="$(text_of "$SHEETS")"
for line in "CQ WORLDWIDE DX CONTEST Logsheet Page 1" "CQ WORLDWIDE DX CONTEST Dupesheet" \
  "0002 JA1XYZ 23 Cm VOICE" "Printed by: DORVA CONTEST LOG"; do
  grep -qF "$line" <<<"$sheets" || fail "no '$line' in the sheets PDF: $sheets"
done
[ ! -e "$E2E_HOME/printer.prn" ] || fail "a raw printer file was written as well"
[ ! -s "$E2E_HOME/stderr.txt" ] || fail "standard error: $(cat "$E2E_HOME/stderr.txt")"

# --- A PDF file in a folder that does not exist: said at start, status 1.
restart_session
start_program "$REPORTS" --path "'$DATA'" --printer "'pdf:$E2E_HOME/none/sheets.pdf'"
status="$(wait_for_exit)"
[ "$status" = 1 ] || fail "reports started with an unwritable PDF file: status $status"
grep -qF "cannot write the PDF file $E2E_HOME/none/sheets.pdf: No such file or directory" \
  "$E2E_HOME/stderr.txt" || fail "standard error: $(cat "$E2E_HOME/stderr.txt")"
echo "printouts as PDF end to end: ok"
