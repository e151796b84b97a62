#!/usr/bin/env bash
# cmake --install into a temporary prefix: the programs under their command
# names, the documents, and man pages that man renders and finds by name.
# Usage: install_test.sh BUILD_DIR VERSION MAN_PAGES(ON|OFF)
set -euo pipefail
BUILD_DIR="$1"
VERSION="$2"
MAN_PAGES="$3"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
# man may read the pages as another user.
chmod 755 "$prefix"

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$BUILD_DIR" --prefix "$prefix" >"$prefix/install.log" 2>&1 ||
  fail "cmake --install: $(cat "$prefix/install.log")"
rm "$prefix/install.log"

expected="bin/dorva-banks
bin/dorva-logger
bin/dorva-reports
share/doc/dorva/README.md
share/dorva/banks/cqww.banks
share/dorva/documents/CARD.TXT
share/dorva/documents/CCR&CDC.TXT
share/dorva/documents/CWSHEET.TXT
share/dorva/documents/DORVALOG.DOC
share/dorva/documents/DORVAPRN.DOC
share/dorva/documents/FEATURES.TXT
share/dorva/documents/OVERVIEW.TXT
share/dorva/documents/STCONGL.TXT
share/dorva/documents/SUGGEST.TXT
share/dorva/documents/UTC.TXT"
# The club's board is built where libmicrohttpd is installed.
board=""
[ -x "$BUILD_DIR/bin/dorva-board" ] && board=1
if [ -n "$board" ]; then
  expected+=$'\n'"bin/dorva-board"$'\n'"share/dorva/board/board.css"$'\n'"share/dorva/board/board.js"
  expected+=$'\n'"share/dorva/board/index.html"
fi
if [ "$MAN_PAGES" = ON ]; then
  expected+=$'\n'"share/man/man1/dorva-banks.1"$'\n'"share/man/man1/dorva-logger.1"
  expected+=$'\n'"share/man/man1/dorva-reports.1"
  [ -z "$board" ] || expected+=$'\n'"share/man/man1/dorva-board.1"
fi
installed="$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)"
[ "$installed" = "$(sort <<<"$expected")" ] || fail "installed files:"$'\n'"$installed"

# check_command NAME: the installed command's version, usage and status.
check_command() {
  local command="$prefix/bin/$1" status
  [ -x "$command" ] || fail "$1 is not executable"
  [ "$("$command" --version)" = "$1 $VERSION" ] || fail "$1 --version says '$("$command" --version)'"
  "$command" -h | head -1 | grep -qxF "Usage: $1 [OPTION]..." || fail "$1 -h: $("$command" -h | head -1)"
  set +e
  "$command" --no-such-option >/dev/null 2>&1
  status=$?
  set -e
  [ "$status" = 2 ] || fail "$1: a wrong option ends with status $status, not 2"
}

# check_page NAME NAME_LINE STATUSES SECTION...: the man page renders without
# warnings, has its sections, every option of the usage text and every exit
# status, and man finds it by name.
check_page() {
  local name="$1" name_line="$2" statuses="$3" command="$prefix/bin/$1" section option status
  shift 3
  local page="$prefix/share/man/man1/$name.1" rendered options
  rendered="$(MANWIDTH=80 man --warnings -l "$page" 2>"$prefix/warnings")" || fail "man -l $name failed"
  [ ! -s "$prefix/warnings" ] || fail "man warns on $name: $(cat "$prefix/warnings")"
  for section in "$@"; do
    grep -qx "$section" <<<"$rendered" || fail "the man page of $name has no $section section"
  done
  grep -qF "$name - $name_line" <<<"$rendered" || fail "the man page's NAME line of $name"
  options="$("$command" --help | grep -E '^  -' | sed 's/   .*//' | grep -oE -- '--?[a-z][a-z-]*')"
  [ "$(wc -l <<<"$options")" -ge 6 ] || fail "the options of the usage text of $name: $options"
  for option in $options; do
    grep -qF -- "$option" <<<"$rendered" || fail "the man page of $name lacks $option"
  done
  for status in $statuses; do
    grep -qxE " +$status" <<<"$rendered" || fail "the man page of $name lacks exit status $status"
  done
  MANPATH="$prefix/share/man" man -w "$name" | grep -qxF "$page" || fail "man does not find $name"
}

check_command dorva-logger
check_command dorva-reports
"$prefix/bin/dorva-reports" --help | grep -qE '^  --path DIR +the data directory' ||
  fail "dorva-reports --help lacks --path"
if "$prefix/bin/dorva-logger" --help | grep -qF -- '--path'; then fail "dorva-logger --help has --path"; fi
[ "$("$prefix/bin/dorva-banks" --version)" = "dorva-banks $VERSION" ] ||
  fail "dorva-banks --version says '$("$prefix/bin/dorva-banks" --version)'"
"$prefix/bin/dorva-banks" --help | head -1 | grep -qF "Usage: dorva-banks [--drive-a DIR] show" ||
  fail "dorva-banks --help: $("$prefix/bin/dorva-banks" --help | head -1)"
[ -s "$prefix/share/dorva/banks/cqww.banks" ] || fail "the example banks are empty"

# The installed board serves the page installed beside it, with no server
# to read yet.
if [ -n "$board" ]; then
  [ "$("$prefix/bin/dorva-board" --version)" = "dorva-board $VERSION" ] || fail "dorva-board --version"
  "$prefix/bin/dorva-board" --help | head -1 | grep -qF "Usage: dorva-board --share" || fail "dorva-board --help"
  set +e
  "$prefix/bin/dorva-board" --no-such-option >/dev/null 2>&1
  status=$?
  set -e
  [ "$status" = 2 ] || fail "dorva-board: a wrong option ends with status $status, not 2"
  for try in 1 2 3 4 5; do
    port=$((20000 + RANDOM % 40000))
    "$prefix/bin/dorva-board" --share redis://127.0.0.1:1/FD --listen "127.0.0.1:$port" 2>"$prefix/board.log" &
    board_pid=$!
    for wait in $(seq 50); do
      curl -sf -o "$prefix/page.html" "http://127.0.0.1:$port/" && break
      sleep 0.1
    done
    kill "$board_pid" 2>/dev/null || true
    wait "$board_pid" 2>/dev/null || true
    [ -s "$prefix/page.html" ] && break
  done
  rm -f "$prefix/board.log"
  cmp -s "$prefix/page.html" "$prefix/share/dorva/board/index.html" || fail "the installed board does not serve its page"
  rm -f "$prefix/page.html"
fi

if [ "$MAN_PAGES" != ON ]; then
  echo "the man pages were not built (scdoc missing): not checked"
  exit 77
fi
check_page dorva-logger "log the contacts" "0 1 2 3" NAME SYNOPSIS DESCRIPTION OPTIONS FILES \
  "KEYS OF THE MAIN SCREEN" "KEYS OF THE OPTIONS MENU" "EXIT STATUS" ENVIRONMENT
check_page dorva-reports "print the reports" "0 1 2" NAME SYNOPSIS DESCRIPTION OPTIONS FILES \
  "THE PATH" "KEYS OF THE MENU PAGES" "THE SET-UP" "EXIT STATUS" ENVIRONMENT
banks_page="$prefix/share/man/man1/dorva-banks.1"
MANWIDTH=80 man --warnings -l "$banks_page" 2>"$prefix/warnings" | grep -qx "COMMANDS" ||
  fail "the man page of dorva-banks has no COMMANDS section"
[ ! -s "$prefix/warnings" ] || fail "man warns on dorva-banks: $(cat "$prefix/warnings")"
MANPATH="$prefix/share/man" man -w dorva-banks | grep -qxF "$banks_page" || fail "man does not find dorva-banks"
if [ -n "$board" ]; then
  check_page dorva-board "the club's live board" "0 1 2" NAME SYNOPSIS DESCRIPTION OPTIONS \
    "THE BOARD IS READ ONLY" FAULTS FILES "EXIT STATUS"
fi
echo "install: ok"
