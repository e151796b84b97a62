#!/usr/bin/env bash
# The reports program's documents and lookup, as a user meets them: three
# calls looked up on the check screen, the commands card printed to the
# printer file byte for byte with CR LF, a document cancelled with Esc, and
# quitting. The documents come from the source tree, as for a build that is
# run in place.
# Usage: reports_documents_e2e.sh REPORTS DOCUMENTS_DIR
source "$(dirname "$0")/tmux_lib.sh"
REPORTS="$1"
DOCUMENTS="$2"
DATA="$E2E_HOME/data"
mkdir -p "$DATA"

start_program "$REPORTS" --path "'$DATA'"
wait_for "REPORTS PROGRAM"
keys Space
wait_for "   MISCELLANEOUS   "

# Three calls; each answer stays under the next prompt.
keys i
wait_for "ZONE, COUNTRY, PREFIX CHECK"
expect_row 5 "Enter a Call Sign"
type_text kg6dx; keys Enter
wait_for "The Call Sign you selected is KG6DX"
expect_row 16 "Guam                          27         KH2        UNKNOWN"
expect_row 5 "Enter a Call Sign"
type_text 3d2ap; keys Enter
wait_for "The Call Sign you selected is 3D2AP"
expect_row 16 "Rotuma                        32         3D2/r      UNKNOWN"
type_text dl1abcd; keys Enter
wait_for "The Call Sign you selected is DL1ABC"
expect_row 16 "Fed, Rep. of Germany          14         DL         UNKNOWN"
keys Enter
wait_for "   MISCELLANEOUS   "

# The commands card, printed; the CW sheet, cancelled.
keys p
wait_for "    DOCS & TEXT    "
keys c
wait_for "This printout is 1 page(s) long"
expect_row 23 "Press any key to continue ... or Esc to cancel"
keys y
wait_for "    DOCS & TEXT    "
expected="$E2E_HOME/expected.prn"
sed 's/$/\r/' "$DOCUMENTS/CARD.TXT" >"$expected"
wait_for_size "$E2E_HOME/printer.prn" "$(file_size "$expected")"
cmp -s "$expected" "$E2E_HOME/printer.prn" || fail "the printed card differs from CARD.TXT with CR LF"
keys k
wait_for "This printout is 1 page(s) long"
keys Escape
wait_for "    DOCS & TEXT    "
keys q
status="$(wait_for_exit)"
[ "$status" = 0 ] || fail "reports ended with status $status"
cmp -s "$expected" "$E2E_HOME/printer.prn" || fail "Esc printed something"
[ -z "$(ls -A "$DATA")" ] || fail "the data folder got files: $(ls -A "$DATA")"
