#!/usr/bin/env bash
# Builds the Debian package dorva-contest-log_VERSION_ARCH.deb (and its
# -dbgsym package of debug symbols) from the checkout's files, and puts it in
# the checkout's folder or in OUTPUT_DIR, once lintian finds no error in it.
# The build runs in a temporary copy of the checkout (its tracked files and
# the new ones not ignored, never a build folder), so the checkout is left as
# it was, and the programs are built as they are installed: without the
# tests, looking for their documents only where the package puts them.
# Usage: scripts/package.sh [OUTPUT_DIR]
# Prints the path of the package on its last line.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
output="$(realpath -m "${1:-$root}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "package.sh: $*" >&2; exit 1; }

bash "$root/scripts/deps.sh" package

# The package's version is the suite's: the changelog's top entry must name
# the version of project() in CMakeLists.txt.
version="$(sed -n 's/^project(dorva_contest_log VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")"
[ -n "$version" ] || fail "no version in CMakeLists.txt"
changelog_version="$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)"
[ "$changelog_version" = "$version" ] ||
  fail "debian/changelog is at $changelog_version, CMakeLists.txt at $version: add a changelog entry (dch -v $version)"

source_dir="$work/dorva-contest-log-$version"
mkdir "$source_dir"
if git -C "$root" rev-parse --show-toplevel >/dev/null 2>&1; then
  (cd "$root" && git ls-files -z --cached --others --exclude-standard |
     while IFS= read -r -d '' file; do
       [ -e "$file" ] && printf '%s\0' "$file"
     done | xargs -0 cp --parents -t "$source_dir")
else
  (cd "$root" && tar --exclude=./build --exclude='./*.deb' -cf - .) | (cd "$source_dir" && tar -xf -)
fi

# cairo and hiredis go into the package when this machine has them; the
# build profiles leave out what it lacks.
profiles="${DEB_BUILD_PROFILES:-}"
if ! pkg-config --exists cairo-pdf; then
  echo "package.sh: cairo not found: the package is built without the PDF printer" >&2
  profiles+=" pkg.dorva-contest-log.nocairo"
fi
if ! pkg-config --exists hiredis; then
  echo "package.sh: hiredis not found: the package is built without sharing a contest" >&2
  profiles+=" pkg.dorva-contest-log.nohiredis"
fi

echo "package.sh: building dorva-contest-log $version (the log is in $output/dorva-contest-log.build.log)" >&2
mkdir -p "$output"
log="$output/dorva-contest-log.build.log"
if ! (cd "$source_dir" &&
      DEB_BUILD_PROFILES="${profiles# }" \
      DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-} parallel=$(nproc)" \
      dpkg-buildpackage --build=binary --no-sign) >"$log" 2>&1; then
  tail -30 "$log" >&2
  fail "dpkg-buildpackage failed (the whole log: $log)"
fi

arch="$(dpkg --print-architecture)"
package="dorva-contest-log_${version}_${arch}.deb"
[ -f "$work/$package" ] || fail "dpkg-buildpackage wrote no $package"
# lintian's findings are shown; an error stops the script, so no package
# with one is handed on.
# Its temporary files go with the build's.
if ! TMPDIR="$work" lintian --fail-on error "$work/$package" >&2; then
  fail "lintian finds errors in $package (the whole log: $log)"
fi
for deb in "$work"/*.deb; do
  cp "$deb" "$output/"
done
rm -f "$log"
echo "$output/$package"
