#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang, ASan and UBSan, and runs each until it
# has had SECONDS of CPU (default 600), one after the other; with HARNESS names, only those.
# Each starts from its seeds in fuzz/corpus/<harness> and keeps what it finds new in
# build/fuzz/work/<harness>; a crash, leak, hang, memory blow-up or input slower than ten
# seconds (of CPU when run again on its own) leaves its input in build/fuzz/findings/<harness>/
# (emptied when the harness starts). One line per harness: the CPU seconds it had,
# executions, coverage (libFuzzer's cov and ft at the end) and findings.
# Exits 1 when any harness found something; the log of each run is build/fuzz/logs/<harness>.log.
#
#   scripts/fuzz.sh [SECONDS [HARNESS...]]
#   FUZZ_JOBS=1 scripts/fuzz.sh 60     (build jobs; default 2)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
if ! [[ $seconds =~ ^[0-9]+$ ]] || ((seconds < 1)); then
  echo "usage: scripts/fuzz.sh [SECONDS [HARNESS...]]" >&2
  exit 2
fi
shift $(($# > 0 ? 1 : 0))
build=build/fuzz
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S . -B "$build" -DHOTARU_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DHOTARU_TESTS=OFF -DHOTARU_BENCH=OFF "${launcher[@]}" >/dev/null

harnesses=("$@")
if ((${#harnesses[@]} == 0)); then
  for source in fuzz/*.cpp; do harnesses+=("$(basename "$source" .cpp)"); done
fi
for name in "${harnesses[@]}"; do
  if [[ ! -f fuzz/$name.cpp ]]; then
    echo "scripts/fuzz.sh: no harness fuzz/$name.cpp" >&2
    exit 2
  fi
done
cmake --build "$build" -j "${FUZZ_JOBS:-2}" --target "${harnesses[@]/#/fuzz_}" >/dev/null

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
mkdir -p "$build/logs"
found=0
printf '%-16s %8s %8s %12s %8s %8s %9s\n' harness cpu-goal cpu-s executions cov ft findings
for name in "${harnesses[@]}"; do
  work=$build/work/$name
  findings=$build/findings/$name
  log=$build/logs/$name.log
  mkdir -p "$work"
  rm -rf "$findings"
  mkdir -p "$findings"
  : >"$log"
  # On a busy machine a harness gets less CPU than wall time; it runs again (going on from
  # the inputs it kept) until it has had SECONDS of CPU or found something.
  cpu=0 executions=0
  while ((cpu < seconds)) && [[ -z $(ls -A "$findings") ]]; do
    options=(-max_total_time="$((seconds - cpu < 10 ? 10 : seconds - cpu))" -print_final_stats=1
      -timeout=60 -rss_limit_mb=2048 -artifact_prefix="$findings/")
    [[ -f fuzz/dict/$name.dict ]] && options+=(-dict="fuzz/dict/$name.dict")
    /usr/bin/time -f '%U %S' -o "$build/logs/$name.cpu" \
      "$build/fuzz/fuzz_$name" "${options[@]}" "$work" "fuzz/corpus/$name" >>"$log" 2>&1 || true
    cpu=$((cpu + $(awk 'END { printf "%.0f", $1 + $2 }' "$build/logs/$name.cpu")))
    run=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    executions=$((executions + ${run:-0}))
    # libFuzzer times a slow input by the wall clock, which a busy machine stretches: one is
    # kept as a finding only if it is slow on its own too.
    for unit in "$findings"/slow-unit-*; do
      [[ -e $unit ]] || continue
      /usr/bin/time -f '%U %S' -o "$build/logs/$name.slow" \
        "$build/fuzz/fuzz_$name" "$unit" >>"$log" 2>&1 || true
      alone=$(awk 'END { printf "%.0f", $1 + $2 }' "$build/logs/$name.slow")
      if ((alone < 10)); then
        echo "scripts/fuzz.sh: $(basename "$unit") took ${alone} s of CPU on its own" >>"$log"
        rm -f "$unit"
      fi
    done
    # A harness that dies before fuzzing (a broken build, a crash on a seed) says so once.
    [[ -n $run ]] || break
  done
  cov=$(grep -oE 'cov: [0-9]+' "$log" | tail -n 1 | cut -d' ' -f2)
  ft=$(grep -oE 'ft: [0-9]+' "$log" | tail -n 1 | cut -d' ' -f2)
  count=$(find "$findings" -type f | wc -l)
  ((count > 0)) && found=1
  printf '%-16s %8s %8s %12s %8s %8s %9s\n' "$name" "$seconds" "$cpu" "$executions" "${cov:-?}" \
    "${ft:-?}" "$count"
done
exit "$found"
