#!/usr/bin/env bash
# Plays many headless level attempts with the sanitizer build and checks that nothing went wrong:
# no crash, no sanitizer or leak report, every attempt reported, and resident memory flat.
#
#   scripts/soak.sh [ATTEMPTS] [SHARDS]      (defaults: 2000 attempts in 8 shards)
#
# Each shard is one process playing ATTEMPTS / SHARDS attempts with its own seed and store, so a
# process's memory is sampled across all of its attempts. Builds the "sanitize" preset first
# unless SOAK_NO_BUILD=1. Exits non-zero on any failure; the figures go to standard output.
set -euo pipefail

attempts=${1:-2000}
shards=${2:-8}
root=$(cd "$(dirname "$0")/.." && pwd)
binary="$root/build/sanitize/app/menagerie"
out=$(mktemp -d "${TMPDIR:-/tmp}/menagerie-soak.XXXXXX")

if [[ "${SOAK_NO_BUILD:-0}" != 1 ]]; then
  cmake --preset sanitize >/dev/null
  cmake --build --preset sanitize --target menagerie >/dev/null
fi

per=$(((attempts + shards - 1) / shards))
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"

start=$(date +%s)
pids=()
for ((s = 1; s <= shards; s++)); do
  (
    "$binary" --headless --autoplay random --ads accept --levels "$per" --seed "$s" \
      --prefs "$out/store-$s.db" --report "$out/report-$s.jsonl" >/dev/null 2>"$out/stderr-$s.txt" &
    pid=$!
    # Resident memory (kB) every 2 s, with the attempts reported so far.
    while kill -0 "$pid" 2>/dev/null; do
      rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
      done_=$(wc -l <"$out/report-$s.jsonl" 2>/dev/null || echo 0)
      [[ -n "$rss" ]] && echo "$done_ $rss" >>"$out/rss-$s.txt"
      sleep 2
    done
    rc=0
    wait "$pid" || rc=$?
    echo "$rc" >"$out/rc-$s.txt"
  ) &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p" || true; done
elapsed=$(($(date +%s) - start))

failed=0
total=0
for ((s = 1; s <= shards; s++)); do
  rc=$(cat "$out/rc-$s.txt")
  lines=$(wc -l <"$out/report-$s.jsonl" 2>/dev/null || echo 0)
  total=$((total + lines))
  reports=$(grep -cE 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: ' "$out/stderr-$s.txt" || true)
  # Memory: the median of the samples in the first and the last tenth of the attempts.
  read -r early late < <(awk -v n="$per" '
    { if ($1 >= n * 0.1 && $1 < n * 0.2) e[++ne] = $2; if ($1 >= n * 0.9) l[++nl] = $2 }
    function median(a, k,   i, j, t) { for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
                                        return k ? a[int((k + 1) / 2)] : 0 }
    END { print median(e, ne), median(l, nl) }' "$out/rss-$s.txt")
  printf 'shard %d: exit %s, %d/%d attempts, %d sanitizer reports, RSS %s kB at 10-20%% -> %s kB at 90-100%%\n' \
    "$s" "$rc" "$lines" "$per" "$reports" "$early" "$late"
  if [[ "$rc" != 0 || "$lines" -lt "$per" || "$reports" != 0 ]]; then failed=1; fi
  if [[ "$early" -gt 0 && "$late" -gt $((early + early / 10)) ]]; then
    echo "shard $s: memory grew by more than 10 %"
    failed=1
  fi
done
results=$(cat "$out"/report-*.jsonl | grep -oE '"result":"[a-z]+"' | sort | uniq -c | tr '\n' ' ')
revives=$(cat "$out"/report-*.jsonl | grep -oE '"revives":[0-9]+' | awk -F: '{s += $2} END {print s + 0}')
bonus=$(cat "$out"/report-*.jsonl | grep -c '"bonus":true' || true)
echo "attempts: $total in ${elapsed} s; results: $results; revives: $revives; bonus attempts: $bonus"
echo "output kept in $out"
exit $failed
