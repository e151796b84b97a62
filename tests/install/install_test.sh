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
share/doc/dorva/README.md
share/dorva/banks/cqww.banks"
if [ "$MAN_PAGES" = ON ]; then
  expected+=$'\n'"share/man/man1/dorva-banks.1"$'\n'"share/man/man1/dorva-logger.1"
fi
installed="$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)"
[ "$installed" = "$(sort <<<"$expected")" ] || fail "installed files:"$'\n'"$installed"

logger="$prefix/bin/dorva-logger"
[ -x "$logger" ] || fail "dorva-logger is not executable"
[ "$("$logger" --version)" = "dorva-logger $VERSION" ] || fail "--version says '$("$logger" --version)'"
"$logger" -h | head -1 | grep -qxF "Usage: dorva-logger [OPTION]..." || fail "-h: $("$logger" -h | head -1)"
set +e
"$logger" --no-such-option >/dev/null 2>&1
status=$?
set -e
[ "$status" = 2 ] || fail "a wrong option ends with status $status, not 2"

if [ "$MAN_PAGES" != ON ]; then
  echo "the man pages were not built (scdoc missing): not checked"
  exit 77
fi
page="$prefix/share/man/man1/dorva-logger.1"
rendered="$(MANWIDTH=80 man --warnings -l "$page" 2>"$prefix/warnings")" || fail "man -l failed"
[ ! -s "$prefix/warnings" ] || fail "man warns: $(cat "$prefix/warnings")"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "KEYS OF THE MAIN SCREEN" \
               "KEYS OF THE OPTIONS MENU" "EXIT STATUS" ENVIRONMENT; do
  grep -qx "$section" <<<"$rendered" || fail "the man page has no $section section"
done
grep -qF "dorva-logger - log the contacts" <<<"$rendered" || fail "the man page's NAME line"
# Every option of the usage text is in the man page.
options="$("$logger" --help | grep -E '^  -' | sed 's/   .*//' | grep -oE -- '--?[a-z][a-z-]*')"
[ "$(wc -l <<<"$options")" -ge 6 ] || fail "the options of the usage text: $options"
for option in $options; do
  grep -qF -- "$option" <<<"$rendered" || fail "the man page lacks $option"
done
for status in 0 1 2 3; do
  grep -qxE " +$status" <<<"$rendered" || fail "the man page lacks exit status $status"
done
MANPATH="$prefix/share/man" man -w dorva-logger | grep -qxF "$page" || fail "man does not find dorva-logger"
echo "install: ok"
