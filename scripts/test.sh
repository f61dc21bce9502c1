#!/usr/bin/env bash
# Installs what is missing, builds with tests and runs every test with ctest. This is the test
# command CI runs.
#   scripts/test.sh           the "sanitize" preset: address and undefined-behaviour sanitizers at
#                             -O1, warnings as errors, every test
#   scripts/test.sh --debug   the "debug" preset (no sanitizers; quicker to rebuild while working)
# Extra arguments after the preset flag go to ctest (e.g. -L unit).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=sanitize
if [ "${1:-}" = "--debug" ]; then
  preset=debug
  shift
elif [ "${1:-}" = "--sanitize" ]; then
  shift
fi
scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
jobs=$(nproc 2>/dev/null || echo 2)
# The render tests open a real window; give them an X server when there is none.
run=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  run=(xvfb-run -a -s "-screen 0 1280x1024x24")
fi
"${run[@]}" ctest --preset "$preset" -j "$jobs" "$@"
