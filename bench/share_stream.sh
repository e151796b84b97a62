#!/usr/bin/env bash
# A shared contest's stream read whole, timed as whole processes beside
# their floor in the same run: `redis-cli XRANGE` of the stream to a file.
#   reports --merge of N entries: its time and peak memory, and the club's
#     log compared byte for byte with that of another reports program when
#     BEFORE names one;
#   the late read: a program that reads the stream as a late position does
#     (the bench program share_late_read), its time and peak memory, and
#     the times of the slices it was taken in.
# Usage: bench/share_stream.sh BUILD_DIR [N...]   (default 10000 100000; the
# merge only up to 100000, the most a club's log holds)
# Needs redis-server, redis-cli and GNU time; the server runs on
# DORVA_BENCH_REDIS_PORT (else 46479) for the run and is stopped after it.
set -euo pipefail
build="$(realpath "${1:?usage: $0 BUILD_DIR [N...]}")"
shift
sizes=("${@:-10000}")
[ $# -gt 0 ] || sizes=(10000 100000)
port="${DORVA_BENCH_REDIS_PORT:-46479}"
work="$(mktemp -d)"
trap 'redis-cli -p "$port" shutdown nosave >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

redis-server --port "$port" --bind 127.0.0.1 --save '' --appendonly no --daemonize yes \
  --dir "$work" >/dev/null
for _ in $(seq 50); do redis-cli -p "$port" ping >/dev/null 2>&1 && break; sleep 0.1; done

# seconds and peak kilobytes of a command: "S KB"
timed() {
  /usr/bin/time -f '%e %M' -o "$work/time" "$@" >"$work/out" 2>&1 || { echo "failed: $*" >&2; cat "$work/out" "$work/time" >&2; exit 1; }
  tail -1 "$work/time"
}

for n in "${sizes[@]}"; do
  redis-cli -p "$port" DEL FD >/dev/null
  # N entries: five positions share the contacts, and each sends its header.
  redis-cli -p "$port" EVAL "for p = 1, 5 do
    redis.call('XADD', KEYS[1], '*', 'station', 'P' .. p, 'header', 'W1XYZ' .. string.rep(' ', 137))
  end
  for i = 1, tonumber(ARGV[1]) - 5 do
    local p = i % 5 + 1
    local call = 'N' .. i .. 'P'
    local contact = string.format('%-18s%-12s%-9s%-4s%-7s%-5s%-6s%-6s%-6s%-6s%-5s%-3s',
      '1318' .. call, call, '01 Jan 27', string.format('%04d', (i * 7) % 1440), '20', 'CW', '2A', 'CT', '1A', 'CT', '', '')
    redis.call('XADD', KEYS[1], '*', 'station', 'P' .. p, 'record', tostring(math.floor((i - 1) / 5) + 1),
      'contact', contact, 'version', '1')
  end
  return 1" 1 FD "$n" >/dev/null
  read -r xs xk < <(timed sh -c "redis-cli -p $port XRANGE FD - + >'$work/xrange'")
  echo "$n entries: XRANGE to a file $xs s"
  # A club's log holds at most 99,999 contacts: longer streams are read by
  # the late position alone.
  if [ "$n" -le 100000 ]; then
  rm -rf "$work/club" && mkdir -p "$work/club"
  read -r ms mk < <(timed "$build/bin/reports" --path "$work/club" --merge "redis://127.0.0.1:$port/FD")
  same=""
  if [ -n "${BEFORE:-}" ]; then
    rm -rf "$work/before" && mkdir -p "$work/before"
    read -r bs bk < <(timed "$BEFORE" --path "$work/before" --merge "redis://127.0.0.1:$port/FD")
    cmp -s "$work/club/DORVA-1.DTA" "$work/before/DORVA-1.DTA" && cmp -s "$work/club/DORVA-2.DTA" "$work/before/DORVA-2.DTA" &&
      same="; the same bytes as BEFORE ($bs s, $((bk / 1024)) MB)" || same="; NOT THE SAME BYTES AS BEFORE"
  fi
  echo "$n entries: reports --merge $ms s ($(awk -v a="$ms" -v b="$xs" 'BEGIN { printf "%.2f", a / (b > 0 ? b : 0.01) }')x), peak $((mk / 1024)) MB$same"
  fi
  if [ -x "$build/bin/share_late_read" ]; then
    read -r ls lk < <(timed "$build/bin/share_late_read" 127.0.0.1 "$port" FD)
    echo "$n entries: late read ($(head -1 "$work/out")) $ls s ($(awk -v a="$ls" -v b="$xs" 'BEGIN { printf "%.2f", a / (b > 0 ? b : 0.01) }')x XRANGE), peak $((lk / 1024)) MB"
    echo "$n entries: late read in $(sed -n 2p "$work/out")"
  fi
done
