#!/usr/bin/env bash
# Makes the Debian package hotaru_VERSION_ARCH.deb and checks it with lintian.
#   scripts/make-deb.sh               an optimised build in build/package, the package there
#   scripts/make-deb.sh BUILD [OUT]   the package of a build already made (OUT: BUILD/deb)
# Prints the package's path on the last line.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -ge 1 ]; then
  build=$1
  [ -f "$build/CPackConfig.cmake" ] || { echo "make-deb.sh: $build is no configured build" >&2; exit 2; }
else
  scripts/install-deps.sh
  build=build/package
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DHOTARU_TESTS=OFF -DHOTARU_BENCH=OFF >/dev/null
  cmake --build "$build" -j "${HOTARU_JOBS:-$(nproc 2>/dev/null || echo 2)}"
fi
out=$(realpath -m "${2:-$build/deb}")
mkdir -p "$out"
rm -f "$out"/hotaru_*.deb
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" || {
  cat "$out/cpack.log" >&2
  exit 1
}
deb=$(ls "$out"/hotaru_*.deb)
if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" >&2
fi
echo "$deb"
