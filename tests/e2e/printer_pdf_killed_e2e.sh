#!/usr/bin/env bash
# A long log sheet printed as a PDF: the reports program killed with
# SIGKILL part way leaves the older file and a journal, and the next start
# completes the PDF with every page finished two seconds before the kill;
# a whole printout of thousands of pages, once printed, lets the program
# quit within a second.
# Usage: printer_pdf_killed_e2e.sh REPORTS LONG_LOG
source "$(dirname "$0")/tmux_lib.sh"
REPORTS="$1"
LONG_LOG="$2"
DATA="$E2E_HOME/fd"
PDF="$E2E_HOME/sheet.pdf"
JOURNAL="$PDF.journal"
CONTACTS=300000  # 6,000 pages of 50 contacts
mkdir -p "$DATA"
"$LONG_LOG" "$DATA" "$CONTACTS"

pages() { pdfinfo "$1" | awk '/^Pages:/ { print $2 }'; }
form_feeds() { tr -cd '\f' <"$1" | wc -c; }
has_pages() { [ -e "$JOURNAL" ] && [ "$(form_feeds "$JOURNAL")" -ge "$1" ]; }

# print_log_sheet: the reports program on DATA, printing the whole log
# sheet into PDF.
print_log_sheet() {
  restart_session
  start_program "$REPORTS" --path "'$DATA'" --printer "'pdf:$PDF'"
  wait_for "REPORTS PROGRAM" 60
  keys Space
  wait_for "   MISCELLANEOUS   " 30
  keys p p a
  wait_for "Which report do you want for the FIELD DAY contest?" 30
  keys c
  wait_for "Printing"
}

# --- Killed part way: an older file stays until the next start.
echo "an older printout" >"$PDF"
print_log_sheet
poll 30 has_pages 500 || fail "the journal never held 500 pages"
finished="$(form_feeds "$JOURNAL")"
sleep 2
shows "Printing" || fail "the printout ended before the kill: the log is too short"
kill -9 "$(program_pid)"
[ "$(wait_for_exit)" = 137 ] || fail "the program was not killed"
[ "$(cat "$PDF")" = "an older printout" ] || fail "the older file changed before the next start"
[ -s "$JOURNAL" ] || fail "no journal after the kill"

restart_session
start_program "$REPORTS" --path "'$DATA'" --printer "'pdf:$PDF'"
wait_for "REPORTS PROGRAM" 60
grep -qF "Completing $PDF" "$E2E_HOME/stderr.txt" || fail "standard error: $(cat "$E2E_HOME/stderr.txt")"
[ ! -e "$JOURNAL" ] || fail "the journal is still there"
count="$(pages "$PDF")"
[ "$count" -ge "$finished" ] || fail "the completed PDF has $count pages, $finished were finished"
[ "$count" -lt $((CONTACTS / 50)) ] || fail "the completed PDF has every page: $count"
last="$(pdftotext -f "$count" -l "$count" -layout "$PDF" - | tr -s ' ')"
grep -qF "FIELD DAY Logsheet Page $count" <<<"$last" || fail "the last page is not page $count: $last"
leftovers="$(ls -A "$E2E_HOME" | grep -c '^\.sheet\.pdf\.' || true)"
[ "$leftovers" = 0 ] || fail "the killed program's temporary file is still there: $(ls -A "$E2E_HOME")"
keys Space
wait_for "   MISCELLANEOUS   " 30
keys q
[ "$(wait_for_exit)" = 0 ] || fail "the program ended with a fault"
[ "$(pages "$PDF")" = "$count" ] || fail "a program that printed nothing changed the file"

# --- The whole sheet, then quitting: within a second, the file complete.
print_log_sheet
poll 120 shows "Which report do you want" || fail "the printout never ended"
started="$(date +%s%N)"
keys q
poll 10 has_exited || fail "the program did not end"
took_ms=$((($(date +%s%N) - started) / 1000000))
[ "$took_ms" -lt 1000 ] || fail "quitting after the printout took $took_ms ms"
[ "$(cat "$(status_file)")" = 0 ] || fail "the program ended with a fault"
# 50 contacts to a page, and the totals after them.
[ "$(pages "$PDF")" = $((CONTACTS / 50 + 1)) ] || fail "the PDF has $(pages "$PDF") pages"
last="$(pdftotext -f $((CONTACTS / 50)) -l $((CONTACTS / 50)) -layout "$PDF" - | tr -s ' ')"
grep -qF "FIELD DAY Logsheet Page $((CONTACTS / 50))" <<<"$last" || fail "page $((CONTACTS / 50)): $last"
[ ! -e "$JOURNAL" ] || fail "the journal is still there after the program ended"
echo "a killed PDF printout completed at the next start, and a quick quit: ok"
