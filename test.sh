#!/usr/bin/env bash
# Builds the suite and runs every test: unit, screen and end-to-end.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
