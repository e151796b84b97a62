#!/usr/bin/env bash
# The installed suite as one of the machine's users meets it, with nothing
# but the package: the commands from the PATH, their versions and man pages,
# a Field Day contact logged in tmux at 80 x 25 from an empty folder, its
# Cabrillo file, a document of /usr/share/dorva printed from the reports
# program, and the example message banks loaded. Run by package_test.sh as a
# user other than root, with tmux_lib.sh and logger_steps.sh beside it.
# Usage: smoke_test.sh VERSION
source "$(dirname "$0")/tmux_lib.sh"
source "$(dirname "$0")/logger_steps.sh"
VERSION="$1"
SHARE=/usr/share/dorva

[ "$(id -u)" != 0 ] || fail "the smoke test runs as root: it is meant for a normal user"

# The three commands are found on the PATH, from /usr/bin, and say the
# package's version.
for command in dorva-logger dorva-reports dorva-banks; do
  [ "$(command -v "$command")" = "/usr/bin/$command" ] || fail "$command is not /usr/bin/$command"
  [ "$("$command" --version)" = "$command $VERSION" ] ||
    fail "$command --version says '$("$command" --version)', not '$command $VERSION'"
done

# man finds each page by the command's name.
man_pages_excluded() { grep -qsE '^path-exclude=?[[:space:]]*/usr/share/man' /etc/dpkg/dpkg.cfg.d/*; }
if man_pages_excluded; then
  echo "this machine's dpkg leaves out /usr/share/man: the man pages were not checked"
else
  for line in "dorva-logger - log the contacts" "dorva-reports - print the reports" "dorva-banks - show and write the Morse"; do
    page="${line%% *}"
    MANWIDTH=80 man "$page" 2>/dev/null | grep -F -- "$line" >/dev/null || fail "man $page does not show '$line'"
  done
fi

# The logger, started as a user starts it (no option at all) from an empty
# folder: a new directory typed relative to it, a new Field Day, one contact
# on the chart's first band and mode, and quitting without the backup.
folder="$E2E_HOME/contest"
mkdir "$folder"
start_command "$folder" dorva-logger
wait_for "CONTEST LOG"
keys Space
wait_for "SET THE CLOCK TO UTC TIME"
keys y
wait_for "SELECT THE DIRECTORY"
type_text fd; keys Enter
wait_for "Doesn't exist. Shall I create it?"
keys Y
new_contest W1XYZ a
log_contact W2DEF 1A NNY
wait_for_size "$folder/fd/DORVA-1.DTA" 87
quit_logger
grep -F W2DEF "$folder/fd/DORVA-1.DTA" >/dev/null ||
  fail "the logged contact lacks W2DEF: $(cat "$folder/fd/DORVA-1.DTA")"

# The Cabrillo file of that log, written where the log is.
(cd "$folder" && dorva-reports --path fd --export cabrillo) >"$E2E_HOME/export.out" 2>&1 ||
  fail "dorva-reports --export cabrillo: $(cat "$E2E_HOME/export.out")"
cabrillo="$folder/fd/DORVA-5.CBR"
[ -s "$cabrillo" ] || fail "no $cabrillo"
[ "$(head -1 "$cabrillo" | tr -d '\r')" = "START-OF-LOG: 3.0" ] || fail "the Cabrillo file begins: $(head -1 "$cabrillo")"
grep -q "^CALLSIGN: W1XYZ" "$cabrillo" || fail "the Cabrillo file has no CALLSIGN: W1XYZ"
grep -qF "$VERSION" <(grep "^CREATED-BY:" "$cabrillo") || fail "CREATED-BY does not name $VERSION"
[ "$(grep -c "^QSO:" "$cabrillo")" = 1 ] || fail "the Cabrillo file has not one QSO: line"
grep "^QSO:" "$cabrillo" | grep -E 'W1XYZ .* W2DEF +1A +NNY' >/dev/null || fail "the QSO: line: $(grep "^QSO:" "$cabrillo")"
grep -q "^END-OF-LOG:" "$cabrillo" || fail "the Cabrillo file does not end"

# The commands card from DOCS & TEXT, printed to the default printer file
# in the folder the program was started from: the installed CARD.TXT, with
# CR LF.
restart_session
start_command "$folder" dorva-reports --path fd
wait_for "REPORTS PROGRAM"
keys Space
wait_for "   MISCELLANEOUS   "
keys p
wait_for "    DOCS & TEXT    "
keys c
wait_for "This printout is 1 page(s) long"
keys y
wait_for "    DOCS & TEXT    "
expected="$E2E_HOME/expected.prn"
sed 's/$/\r/' "$SHARE/documents/CARD.TXT" >"$expected"
wait_for_size "$folder/dorva-printer.prn" "$(file_size "$expected")"
cmp -s "$expected" "$folder/dorva-printer.prn" || fail "the printed card differs from $SHARE/documents/CARD.TXT"
keys q
status="$(wait_for_exit)"
[ "$status" = 0 ] || fail "dorva-reports ended with status $status"

# The example banks, loaded into the default drive A: folder and shown
# back as the file has them.
dorva-banks load "$SHARE/banks/cqww.banks" >"$E2E_HOME/banks.out" 2>&1 ||
  fail "dorva-banks load: $(cat "$E2E_HOME/banks.out")"
[ -s "$HOME/.local/share/dorva/drive-a/MESSAGE.3" ] || fail "no MESSAGE.3 in the default drive A: folder"
without_comments() { sed -e 's/#.*//' -e 's/^ *//' -e 's/ *$//' | grep -v '^$'; }
diff <(without_comments <"$SHARE/banks/cqww.banks") <(dorva-banks show | without_comments) >&2 ||
  fail "dorva-banks show differs from the banks loaded"
echo "smoke test: ok"
