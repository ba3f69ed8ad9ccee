#!/usr/bin/env bash
# A game at the limits of the engine's formats, played headless from start to end: a script
# of 60000 bytes of code and one of 256 labels, 20000 pictures, a story of 320 pages (the
# backlog fills and evicts; the full backlog and the window backlog are paged through at 300
# pages), a save into each of the 200 slots through the save screen, the load screen paged
# through and slot 200 loaded. Prints the time to the first frame, the whole run's real time
# and frames, peak and final resident memory, and the sizes of the save files. Figures:
# docs/robustness.md ("Big games").
#
#   scripts/big-game.sh [BUILD_DIR]        (default build/rel)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/rel}
cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j 2 --target hotaru hotaru-tool make_big_game >/dev/null

work=$build/big_game
rm -rf "$work"
mkdir -p "$work"
src=$work/src
game=$work/game
settings=$work/settings

seconds() { date +%s.%N; }
elapsed() { awk -v from="$1" -v to="$2" 'BEGIN { printf "%.2f", to - from }'; }

t0=$(seconds)
"$build/make_big_game" "$src" "$work/walkthrough.input"
t1=$(seconds)
"$build/hotaru-tool" build --utf8 "$src" "$game" >"$work/build.log" 2>&1
t2=$(seconds)
echo "sources written in $(elapsed "$t0" "$t1") s, game built in $(elapsed "$t1" "$t2") s"
ls -l "$game"/*.ktd | awk '{printf "  %-40s %10d bytes\n", $NF, $5}'

# The first start builds the glyph cache; a second start reads it. Each stops at frame 1.
for start in first second; do
  t0=$(seconds)
  "$build/hotaru" --headless --config-dir "$settings" --frames 1 "$game" >/dev/null
  t1=$(seconds)
  echo "$start start to the first frame: $(elapsed "$t0" "$t1") s"
done
rm -rf "$game/save" "$settings"

# The walkthrough, with the engine's resident memory read while it plays.
frames=$(sed -n 's/^\([0-9]*\) quit$/\1/p' "$work/walkthrough.input")
t0=$(seconds)
"$build/hotaru" --headless --config-dir "$settings" --input "$work/walkthrough.input" \
  --frames $((frames + 120)) --dump-state "last:$work/state.json" \
  --screenshot "last:$work/last.png" "$game" 2>"$work/stderr.log" &
pid=$!
hwm=0
rss=0
while kill -0 "$pid" 2>/dev/null; do
  # A process that has ended but not been waited for has no memory lines: keep the last read.
  if status=$(grep -E '^Vm(HWM|RSS)' "/proc/$pid/status" 2>/dev/null) && [[ -n $status ]]; then
    hwm=$(awk '/^VmHWM/ {print $2}' <<<"$status")
    rss=$(awk '/^VmRSS/ {print $2}' <<<"$status")
  fi
  sleep 0.2
done
wait "$pid"
t1=$(seconds)
played=$(sed -n 's/^  "frame": \([0-9]*\),$/\1/p' "$work/state.json")
echo "walkthrough: $played frames in $(elapsed "$t0" "$t1") s of real time"
echo "resident memory: peak $((hwm / 1024)) MiB, last read $((rss / 1024)) MiB"
python3 - "$work/state.json" <<'EOF'
import json, sys
state = json.load(open(sys.argv[1]))
v = state["vars"].get("V", {})
print("after the load: script %s, backlog %d entries, V10=%s V11=%s V12=%s" % (
    state["script"]["name"], state["backlog"]["count"], v.get("10"), v.get("11"), v.get("12")))
EOF
slots=$(ls "$game"/save/save*.sav | grep -vc save00.sav || true)
echo "save files: $slots slots, $(du -sk "$game/save" | cut -f1) KiB in all"
ls -l "$game/save" | awk '/save00.sav|save01.sav|save200.sav/ {printf "  %-12s %8d bytes\n", $NF, $5}'
if [[ -s $work/stderr.log ]]; then
  echo "stderr ($work/stderr.log):"
  head -20 "$work/stderr.log"
fi
