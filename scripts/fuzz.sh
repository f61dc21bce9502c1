#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, address and undefined-behaviour sanitizers) and runs
# each target from its seed corpus for a bounded time. Fails on the first finding; the input that
# found it is left in build/fuzz/findings/<target>/.
#   scripts/fuzz.sh                 every target, 15 s each
#   scripts/fuzz.sh -t 600 assets   one target, ten minutes
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=15
jobs=${FUZZ_BUILD_JOBS:-$(nproc 2>/dev/null || echo 2)}
while getopts "t:j:" opt; do
  case $opt in
    t) seconds=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) echo "usage: $0 [-t SECONDS] [-j BUILD_JOBS] [TARGET...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(base64 json_list assets command_line date_text prefs_file)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

build=build/fuzz/fuzz
for t in "${targets[@]}"; do
  corpus=fuzz/corpus/$t
  [ -d "$corpus" ] || { echo "fuzz: no target '$t' (no $corpus)" >&2; exit 2; }
  # New inputs go to a scratch corpus: the seeds in the repository stay as they are.
  work=build/fuzz/corpus/$t
  findings=build/fuzz/findings/$t
  mkdir -p "$work" "$findings"
  echo "fuzz: $t for ${seconds} s"
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=1 \
    "$build/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$findings/" "$work" "$corpus" >"$findings.log" 2>&1 && rc=0 || rc=$?
  grep -E "^(stat::number_of_executed_units|SUMMARY|==[0-9]+==ERROR|Test unit written)" "$findings.log" || true
  if [ "$rc" -ne 0 ] || [ -n "$(ls -A "$findings")" ]; then
    tail -n 40 "$findings.log" >&2
    echo "fuzz: $t found a fault (exit $rc); the input is in $findings, the output in $findings.log" >&2
    exit 1
  fi
done
echo "fuzz: no findings"
