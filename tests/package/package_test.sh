#!/usr/bin/env bash
# The Debian package from build to purge: scripts/package.sh builds it from
# the checkout; its name, control fields and files are checked; lintian finds
# no error and no warning; apt-get installs it; a normal user runs the
# installed programs (smoke_test.sh); apt-get remove and purge then leave no
# file of it behind. It installs into /usr, so it runs as root only, and
# never over an installed dorva-contest-log: CI runs it after the tests
# (.ci/run). The machine is left as it was found: the package purged and the
# test's user removed, also when a step fails.
# Usage: tests/package/package_test.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
here="$root/tests/package"
PACKAGE=dorva-contest-log
USER_NAME=dorvasmoke

fail() { echo "FAIL: $*" >&2; exit 1; }

[ "$(id -u)" = 0 ] || fail "the package test installs into /usr: run it as root (CI does)"
# Any state but "not installed" (installed, half installed, its
# configuration kept) means the machine has a dorva-contest-log of its own.
package_state() { dpkg-query -W -f='${db:Status-Status}' "$PACKAGE" 2>/dev/null || echo not-installed; }
[ "$(package_state)" = not-installed ] ||
  fail "$PACKAGE is on this machine ($(package_state)): the test would replace it and purge it"

work="$(mktemp -d)"
# apt reads the package as its own user, and the test's user reads the
# smoke test from here.
chmod 755 "$work"
installed=""
created_user=""
cleanup() {
  if [ -n "$installed" ] && [ "$(package_state)" != not-installed ]; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y "$PACKAGE" >/dev/null 2>&1 || true
  fi
  if [ -n "$created_user" ]; then userdel --remove "$USER_NAME" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

version="$(sed -n 's/^project(dorva_contest_log VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")"
arch="$(dpkg --print-architecture)"

# --- The build, from the checkout as it is, which it leaves as it was.
checkout_state() { (cd "$root" && git status --porcelain --ignored 2>/dev/null) || true; }
before="$(checkout_state)"
bash "$root/scripts/package.sh" "$work/out" >"$work/package.out" || fail "scripts/package.sh failed"
deb="$(tail -1 "$work/package.out")"
[ "$deb" = "$work/out/${PACKAGE}_${version}_${arch}.deb" ] || fail "scripts/package.sh made $deb"
[ "$(checkout_state)" = "$before" ] || fail "the build changed the checkout: $(checkout_state)"

# --- The control fields.
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = "$PACKAGE" ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = hamradio ] || fail "Section: $(field Section)"
description="$(field Description)"
[ "$(wc -l <<<"$description")" -ge 5 ] || fail "the description has no long text: $description"
# names_in FIELD: the package names of a relation field, one a line,
# without versions, alternatives each on a line of their own.
names_in() { field "$1" | sed -e 's/([^)]*)//g' -e 's/|/,/g' | tr ',' '\n' | tr -d ' ' | grep .; }
# Recommends: the programs the suite works with, and the sound library the
# logger loads when it starts (so no library dependency names it).
for name in redis-server libhamlib-utils cwdaemon hamradio-files libasound2; do
  names_in Recommends | grep -xF "$name" >/dev/null || fail "Recommends lacks $name: $(field Recommends)"
done
# Depends: the package of every library the programs are linked with
# (shlibdeps), so that cairo and hiredis are named exactly when the build
# linked them; and the build links them when this machine has them.
mkdir "$work/unpacked"
dpkg-deb --extract "$deb" "$work/unpacked"
needed="$(for program in "$work"/unpacked/usr/bin/*; do
            readelf --dynamic "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'
          done | sort -u)"
# owner_of PATH: the package that holds the file, under the name dpkg has
# it by (with /usr merged, /lib and /usr/lib are the same folder).
owner_of() {
  local path candidate
  for path in "$1" "$(realpath "$1")"; do
    for candidate in "$path" "${path#/usr}" "/usr$path"; do
      dpkg-query --search "$candidate" 2>/dev/null | sed -n '1s/:.*//p' | grep . && return 0
    done
  done
  return 1
}
for library in $needed; do
  path="$(ldconfig -p | awk -v l="$library" '$1 == l && !found { print $NF; found = 1 }')"
  [ -n "$path" ] || fail "$library, which the programs need, is not on this machine"
  owner="$(owner_of "$path")" || fail "no package holds $path ($library)"
  names_in Depends | grep -xF "$owner" >/dev/null || fail "Depends lacks $owner (for $library): $(field Depends)"
done
if pkg-config --exists cairo-pdf; then
  grep -qx 'libcairo\.so\.2' <<<"$needed" || fail "cairo is here, but the programs are not linked with it"
fi
if pkg-config --exists hiredis; then
  grep -q '^libhiredis\.so' <<<"$needed" || fail "hiredis is here, but the programs are not linked with it"
fi

# The programs look for nothing in the folder they were built in.
if grep -lrF --binary-files=text "$PACKAGE-$version/" "$work/unpacked/usr/bin"; then
  fail "the programs name a folder of the build"
fi

# --- lintian, as a packager runs it: no errors and no warnings.
if ! id "$USER_NAME" >/dev/null 2>&1; then
  useradd --create-home --shell /bin/bash "$USER_NAME"
  created_user=1
fi
user_home="$(getent passwd "$USER_NAME" | cut -d: -f6)"
# The user's temporary files (lintian's, tmux's sockets, the smoke test's
# folders) go into the test's own folder, which goes when the test ends.
user_tmp="$work/tmp"
mkdir "$user_tmp"
chown "$USER_NAME" "$user_tmp"
# The user works in its own temporary folder: the checkout it was started
# from may be closed to other users.
as_user() {
  (cd "$user_tmp" && runuser -u "$USER_NAME" -- env -i HOME="$user_home" USER="$USER_NAME" LOGNAME="$USER_NAME" \
    PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 TMPDIR="$user_tmp" TMUX_TMPDIR="$user_tmp" "$@")
}
chmod 644 "$deb"
lintian_output="$(as_user lintian --fail-on error,warning "$deb" 2>&1)" ||
  fail "lintian:"$'\n'"$lintian_output"
echo "lintian: $(grep -c . <<<"$lintian_output" || true) tags, none an error or a warning"
[ -z "$lintian_output" ] || echo "$lintian_output"

# --- The install, as the README says it, without the recommended programs
# (the machine's own state stays as it is).
# apt_get COMMAND...: apt-get without questions, its output shown when it
# fails.
apt_get() {
  DEBIAN_FRONTEND=noninteractive apt-get -y "$@" >"$work/apt.out" 2>&1 ||
    fail "apt-get $*: $(tail -20 "$work/apt.out")"
}
installed=1
apt_get install --no-install-recommends "$deb"
[ "$(package_state)" = installed ] || fail "after apt-get install the package is $(package_state)"

files="$(dpkg-query --listfiles "$PACKAGE" | while IFS= read -r path; do
           [ -d "$path" ] && [ ! -L "$path" ] || echo "$path"
         done | LC_ALL=C sort)"
expected="/usr/bin/dorva-banks
/usr/bin/dorva-board
/usr/bin/dorva-logger
/usr/bin/dorva-reports
/usr/share/doc/dorva-contest-log/README.md.gz
/usr/share/doc/dorva-contest-log/changelog.gz
/usr/share/doc/dorva-contest-log/copyright
/usr/share/dorva/banks/cqww.banks
/usr/share/dorva/board/board.css
/usr/share/dorva/board/board.js
/usr/share/dorva/board/index.html
/usr/share/dorva/documents/CARD.TXT
/usr/share/dorva/documents/CCR&CDC.TXT
/usr/share/dorva/documents/CWSHEET.TXT
/usr/share/dorva/documents/DORVALOG.DOC
/usr/share/dorva/documents/DORVAPRN.DOC
/usr/share/dorva/documents/FEATURES.TXT
/usr/share/dorva/documents/OVERVIEW.TXT
/usr/share/dorva/documents/STCONGL.TXT
/usr/share/dorva/documents/SUGGEST.TXT
/usr/share/dorva/documents/UTC.TXT
/usr/share/lintian/overrides/dorva-contest-log
/usr/share/man/man1/dorva-banks.1.gz
/usr/share/man/man1/dorva-board.1.gz
/usr/share/man/man1/dorva-logger.1.gz
/usr/share/man/man1/dorva-reports.1.gz"
[ "$files" = "$(LC_ALL=C sort <<<"$expected")" ] ||
  fail "the package's files:"$'\n'"$files"
while IFS= read -r path; do
  [ -e "$path" ] || fail "$path, of the package, is not on the disk"
done <<<"$files"
# The documents and banks as they are in the checkout, byte for byte.
for document in "$root"/share/documents/*.TXT "$root"/share/documents/*.DOC; do
  cmp -s "$document" "/usr/share/dorva/documents/$(basename "$document")" ||
    fail "/usr/share/dorva/documents/$(basename "$document") differs from the checkout's"
done
cmp -s "$root/share/banks/cqww.banks" /usr/share/dorva/banks/cqww.banks || fail "the installed banks differ"

# --- The smoke test, as a normal user, from a folder of its own.
smoke="$work/smoke"
mkdir "$smoke"
cp "$here/smoke_test.sh" "$root/tests/e2e/tmux_lib.sh" "$root/tests/e2e/logger_steps.sh" "$smoke/"
chmod -R a+rX "$smoke"
as_user bash "$smoke/smoke_test.sh" "$(dpkg-query -W -f='${Version}' "$PACKAGE")" ||
  fail "the smoke test as $USER_NAME"

# --- Remove, then purge: no file of the package is left, nor its folders,
# nor dpkg's record of it.
gone() {
  local path
  while IFS= read -r path; do
    [ ! -e "$path" ] && [ ! -L "$path" ] || fail "$path is left after $1"
  done <<<"$files"
  for path in /usr/share/dorva /usr/share/doc/dorva-contest-log; do
    [ ! -e "$path" ] || fail "$path is left after $1: $(find "$path")"
  done
}
# The package holds no configuration, so a removal leaves nothing that a
# purge would take: dpkg forgets it at once. The purge is tried on a second
# install.
apt_get remove "$PACKAGE"
gone "apt-get remove"
[ "$(package_state)" = not-installed ] || fail "after the removal dpkg has $PACKAGE as $(package_state)"
leftovers="$(find /var/lib/dpkg/info -name "$PACKAGE.*" -o -name "$PACKAGE:*")"
[ -z "$leftovers" ] || fail "dpkg keeps after apt-get remove: $leftovers"
apt_get install --no-install-recommends "$deb"
[ "$(package_state)" = installed ] || fail "the second install left the package $(package_state)"
apt_get purge "$PACKAGE"
gone "apt-get purge"
[ "$(package_state)" = not-installed ] || fail "after the purge dpkg still has $PACKAGE as $(package_state)"
leftovers="$(find /var/lib/dpkg/info -name "$PACKAGE.*" -o -name "$PACKAGE:*")"
[ -z "$leftovers" ] || fail "dpkg keeps after apt-get purge: $leftovers"
installed=""
# Nothing of the user's is left in the shared temporary folder either.
strays="$(find "${TMPDIR:-/tmp}" /tmp -maxdepth 1 -user "$USER_NAME" 2>/dev/null | sort -u)"
[ -z "$strays" ] || fail "the test's user left files: $strays"
echo "package: ok"
