#!/usr/bin/env bash
# Builds the suite and starts the logger; options are passed on to it.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/build.sh >&2
exec build/bin/logger "$@"
