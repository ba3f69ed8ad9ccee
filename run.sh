#!/usr/bin/env bash
# Builds hotaru (optimised) and the demo game, then plays it: in a window when a display
# exists, otherwise headless, writing screenshots and saying where they are.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DHOTARU_TESTS=OFF >/dev/null
cmake --build build/release -j "$jobs"

game=build/release/demo/game
engine=build/release/hotaru
if [ ! -f "$game/_CONFIG.KTD" ]; then
  echo "run.sh: the demo game has not been built yet; starting the engine in an empty folder." >&2
  game=$(mktemp -d)
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$engine" "$@" "$game"
fi

shots=build/release/screenshots
mkdir -p "$shots"
status=0
"$engine" --headless --frames 600 \
  --screenshot 60:"$shots/frame0060.png" --screenshot 300:"$shots/frame0300.png" \
  --screenshot last:"$shots/last.png" "$@" "$game" || status=$?
echo "run.sh: no display; ran the demo headless. Screenshots are in $shots/" >&2
exit "$status"
