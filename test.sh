#!/usr/bin/env bash
# Builds everything and runs every test: unit, screen, end-to-end and
# install tests.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
bash "$root/scripts/build.sh" test
ctest --test-dir "${DORVA_BUILD_DIR:-$root/build}" --output-on-failure -j"$(nproc)"
