#!/usr/bin/env bash
# The README's install sequence, run as it is written in a fresh copy of the
# checkout (its tracked files and new ones not ignored, without any build
# folder), then checked by install_test.sh; and the install after a build of
# the `programs` target alone, which is what ./run.sh builds.
# Usage: install_sequence_test.sh SOURCE_DIR VERSION MAN_PAGES(ON|OFF)
set -euo pipefail
SOURCE_DIR="$1"
VERSION="$2"
MAN_PAGES="$3"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
if [ "$MAN_PAGES" != ON ]; then
  echo "the man pages are not built (scdoc missing): not checked"
  exit 77
fi

copy="$work/clone"
mkdir "$copy"
if git -C "$SOURCE_DIR" rev-parse --show-toplevel >/dev/null 2>&1; then
  (cd "$SOURCE_DIR" && git ls-files -z --cached --others --exclude-standard |
     while IFS= read -r -d '' file; do
       [ -e "$file" ] && printf '%s\0' "$file"
     done | xargs -0 cp --parents -t "$copy")
else
  (cd "$SOURCE_DIR" && tar --exclude=./build -cf - .) | (cd "$copy" && tar -xf -)
fi
[ ! -e "$copy/build" ] || fail "the copy of the checkout holds a build folder"

# The indented command lines of the README's "Installing" section, without
# sudo and without their comments.
mapfile -t commands < <(
  awk '/^## /{inside = ($0 == "## Installing")} inside && /^    [^ ]/' "$copy/README.md" |
    sed -e 's/^    //' -e 's/^sudo //' -e 's/ *#.*$//')
[ "${#commands[@]}" -ge 2 ] || fail "the README's install sequence: ${commands[*]:-none}"
last="${commands[${#commands[@]} - 1]}"
[ "$last" = "cmake --install build" ] || fail "the README's sequence does not end with the install: $last"

# Every command but the install as written, in the copy; the build as
# parallel as the machine allows, without changing the command.
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
for command in "${commands[@]:0:${#commands[@]}-1}"; do
  (cd "$copy" && eval "$command") >"$work/step.log" 2>&1 || fail "$command: $(tail -20 "$work/step.log")"
done
# The install itself, into a temporary prefix, with every check of the
# installed files.
bash "$here/install_test.sh" "$copy/build" "$VERSION" "$MAN_PAGES" ||
  fail "the install after the README's sequence"

# ./run.sh builds the target `programs` alone: the man pages must be among
# what it builds, or the install stops at the first missing one.
rm -rf "$copy/build/man"
cmake --build "$copy/build" --target programs >"$work/step.log" 2>&1 ||
  fail "the programs target: $(tail -20 "$work/step.log")"
bash "$here/install_test.sh" "$copy/build" "$VERSION" "$MAN_PAGES" ||
  fail "the install after a build of the programs alone"
echo "install sequence: ok"
