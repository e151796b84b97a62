#!/usr/bin/env bash
# The Debian package's version is the suite's: the top entry of
# debian/changelog names the version of project() in CMakeLists.txt, so a
# new version without its changelog entry is caught here and not only when
# CI builds the package (scripts/package.sh refuses to build it then).
# Usage: changelog_version_test.sh SOURCE_DIR VERSION
set -euo pipefail
SOURCE_DIR="$1"
VERSION="$2"
fail() { echo "FAIL: $*" >&2; exit 1; }

top="$(head -1 "$SOURCE_DIR/debian/changelog")"
[ "$top" = "dorva-contest-log ($VERSION) unstable; urgency=medium" ] ||
  fail "debian/changelog begins '$top', not with an entry of dorva-contest-log $VERSION (dch -v $VERSION)"
if command -v dpkg-parsechangelog >/dev/null 2>&1; then
  parsed="$(dpkg-parsechangelog -l "$SOURCE_DIR/debian/changelog" -S Version)"
  [ "$parsed" = "$VERSION" ] || fail "dpkg-parsechangelog reads version $parsed"
fi
echo "changelog version: ok"
