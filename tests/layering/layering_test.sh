#!/usr/bin/env bash
# Builds the layer probes one by one and checks how each ends: "missing"
# means the compiler stopped because it could not find the probe's header
# (and for no other reason), "found" means it built.
# Usage: layering_test.sh BUILD_DIR (TARGET HEADER missing|found)...
set -uo pipefail
build="$1"
shift
failures=0
while [ $# -ge 3 ]; do
  target="$1" header="$2" expected="$3"
  shift 3
  output="$(cmake --build "$build" --target "$target" 2>&1)"
  status=$?
  case "$expected" in
    missing)
      if [ "$status" = 0 ]; then
        echo "FAIL: $target includes $header, which its layer must not reach"
        failures=$((failures + 1))
      elif ! grep -q "$header: No such file or directory" <<<"$output"; then
        echo "FAIL: $target did not build, but not for want of $header:"
        echo "$output"
        failures=$((failures + 1))
      else
        echo "ok: $target cannot include $header"
      fi
      ;;
    found)
      if [ "$status" != 0 ]; then
        echo "FAIL: $target cannot include $header:"
        echo "$output"
        failures=$((failures + 1))
      else
        echo "ok: $target includes $header"
      fi
      ;;
  esac
done
[ "$failures" = 0 ]
