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
rm -f "$shots"/frame*.png
shot_args=()
for frame in 40 75 199 279 429 549 709 849 949 1019 1159 1239 1309 1700 2000 2450 2540 2800 2880; do
  shot_args+=(--screenshot "$frame:$shots/frame$(printf %04d "$frame").png")
done
"$engine" --headless --frames 2960 --input demo/walkthrough.input "${shot_args[@]}" \
  --screenshot last:"$shots/last.png" "$@" "$game" || status=$?
echo "run.sh: no display; played the demo headless with the clicks of demo/walkthrough.input." >&2
echo "run.sh: screenshots are in $shots/" >&2
exit "$status"
