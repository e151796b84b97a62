#!/usr/bin/env bash
# Times `reports --export cabrillo` and `--export adif` as whole programs on
# logs of 10,000, 100,000 and 999,999 contacts (the longest log the logger
# takes), of Field Day and of a serial-number contest with the radio's
# frequencies, with their peak resident set, and the contact log read by cat
# for a floor. The logs are written into a temporary folder and removed.
# Usage: bench/exports.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf '%-9s %-8s %-9s %9s %10s\n' contacts contest work seconds peak_MB
for contest in fd serials; do
for n in 10000 100000 999999; do
  mkdir -p "$work/$n"
  "$build/bin/long_log" "$work/$n" "$n" "$contest"
  for what in cat cabrillo adif; do
    if [ "$what" = cat ]; then
      command=(cat "$work/$n/DORVA-1.DTA")
    else
      command=("$build/bin/reports" --export "$what" --path "$work/$n" --output "$work/$n/out")
    fi
    /usr/bin/time -f '%e %M' -o "$work/time" "${command[@]}" >/dev/null
    read -r seconds kb <"$work/time"
    printf '%-9s %-8s %-9s %9s %10.1f\n' "$n" "$contest" "$what" "$seconds" "$(echo "$kb / 1024" | bc -l)"
  done
  rm -rf "${work:?}/$n"
done
done
