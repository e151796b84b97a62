#!/usr/bin/env bash
# Builds the programs and starts the logger in the directory this was started
# from, so that a relative data directory and the default printer file land
# there; options are passed on to the logger.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
bash "$root/scripts/build.sh" run >&2
exec "${DORVA_BUILD_DIR:-$root/build}/bin/logger" "$@"
