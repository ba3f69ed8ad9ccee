#!/usr/bin/env bash
# A long headless session of the demo with seeded random input, resident memory read at every
# minute of virtual time (scripts/soak.py). The default is an hour of play (216000 frames) on
# the Release build; --sanitize plays a shorter session (default 20 minutes) on the sanitizer
# build that ./test.sh makes, where any report fails it. Figures: docs/robustness.md.
#
#   scripts/soak.sh [--sanitize] [FRAMES] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
sanitize=0
if [[ ${1:-} == --sanitize ]]; then
  sanitize=1
  shift
fi
if ((sanitize)); then
  frames=${1:-75000}
  build=build/test
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOTARU_SANITIZE=ON -DHOTARU_BENCH=OFF >/dev/null
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
else
  frames=${1:-216000}
  build=build/rel
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target hotaru demo_game >/dev/null
exec python3 scripts/soak.py "$build/hotaru" "$build/demo/game" --frames "$frames" --seed "${2:-1}"
