#!/usr/bin/env bash
# Installs what is missing and builds into build/ (or $DORVA_BUILD_DIR).
# Usage: scripts/build.sh [test|run]
#   test  everything: the programs, the man pages, the tests and the
#         benchmarks (the default)
#   run   the programs alone, needing neither GoogleTest nor Benchmark nor
#         tmux: a build folder that has no settings yet is set up without
#         the tests; one that has them keeps them, so that ./run.sh after
#         ./test.sh rebuilds only the programs in the same folder
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${DORVA_BUILD_DIR:-$root/build}"
profile="${1:-test}"

case "$profile" in
  test)
    bash "$root/scripts/deps.sh" test
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DDORVA_BUILD_TESTS=ON -DDORVA_BUILD_BENCHMARKS=ON >/dev/null
    cmake --build "$build" -j"$(nproc)"
    ;;
  run)
    bash "$root/scripts/deps.sh" run
    if [ ! -f "$build/CMakeCache.txt" ]; then
      cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DDORVA_BUILD_TESTS=OFF -DDORVA_BUILD_BENCHMARKS=OFF >/dev/null
    fi
    cmake --build "$build" -j"$(nproc)" --target programs
    ;;
  *)
    echo "usage: $0 [test|run]" >&2
    exit 2
    ;;
esac
