#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ (or $DORVA_FUZZ_BUILD_DIR)
# and runs each for a fixed time from its seeds in fuzz/corpus/. The seeds
# are only read: what a run finds is kept in a scratch folder, and an input
# that breaks a target is kept in the build folder's fuzz-artifacts/ and
# named at the end, with status 1.
# Usage: fuzz/run.sh [SECONDS]   (each target; 20 by default)
# The runs start from a fixed seed (DORVA_FUZZ_SEED, 1 unless set; 0 lets
# libFuzzer choose one), so that a run repeats what an earlier run of the
# same length tried and CI does not pass or fail by chance; a developer
# looking for new faults sets another seed or a longer time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${DORVA_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-20}"
seed="${DORVA_FUZZ_SEED:-1}"
targets=(key_decoder_fuzz data_directory_fuzz country_file_fuzz export_writers_fuzz)

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDORVA_BUILD_TESTS=OFF -DDORVA_BUILD_BENCHMARKS=OFF -DDORVA_BUILD_FUZZERS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzzers

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# libFuzzer ends a timed run without the targets' own clean-up, so what they
# write for an input (the data directory's files) goes into the scratch too.
mkdir -p "$scratch/tmp"
export TMPDIR="$scratch/tmp"
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
failed=()
for target in "${targets[@]}"; do
  name="${target%_fuzz}"
  seeds="$root/fuzz/corpus/$name"
  mkdir -p "$scratch/$name"
  corpus=("$scratch/$name")
  [ -d "$seeds" ] && corpus+=("$seeds")
  echo "== $target for ${seconds}s" >&2
  if ! "$build/bin/$target" -max_total_time="$seconds" -seed="$seed" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
      -print_final_stats=1 -artifact_prefix="$artifacts/$name-" "${corpus[@]}" \
      >"$scratch/$name.log" 2>&1; then
    tail -n 40 "$scratch/$name.log" >&2
    failed+=("$target")
  else
    grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units)' "$scratch/$name.log" >&2 || true
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzz targets that failed: ${failed[*]} (inputs in $artifacts)" >&2
  exit 1
fi
