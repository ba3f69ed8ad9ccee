#!/usr/bin/env bash
# Builds hotaru with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
# HOTARU_JOBS caps the parallel jobs (several builds side by side on one machine).
jobs=${HOTARU_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOTARU_SANITIZE=ON -DHOTARU_BENCH=OFF >/dev/null
cmake --build build/test -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
ctest --test-dir build/test --output-on-failure -j "$jobs" "$@"
