#!/usr/bin/env bash
# Builds the benchmark scene (bench/window_scene: the demo's room as a JPEG background, Kei,
# a darkened message window and one line of 28-pixel text, 1280 x 720) with demo-art and
# hotaru-tool, then measures the engine on it as a player meets it: in a window under a
# private Xvfb, start to the text on screen, CPU while waiting for a click and resident
# memory; headless, start to the first frame. Every start is warm (the glyph set's cache
# file is made by a first run that is not measured).
#
#   bench/window_scene.sh [BUILD_DIR] [RUNS]      (defaults: build/rel, 5)
#
# Needs Xvfb, libX11, ImageMagick's convert and python3. Figures: docs/performance.md.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build/rel}" && pwd)
runs=${2:-5}
hotaru=$build/hotaru
tool=$build/hotaru-tool
art=$build/demo/demo-art
for program in "$hotaru" "$tool" "$art"; do
  [[ -x $program ]] || { echo "window_scene: $program is missing (build hotaru, hotaru-tool and demo-art)" >&2; exit 1; }
done

work=$(mktemp -d)
trap '[[ -n ${KEEP_WORK:-} ]] || rm -rf "$work"' EXIT
mkdir -p "$work/src/jpeg" "$work/src/pictures" "$work/config"
cp -r "$here/window_scene/config.ini" "$here/window_scene/scripts" "$work/src/"
"$art" "$work/art" >/dev/null
cp "$work/art/jpeg/BG_ROOM.jpg" "$work/src/jpeg/"
for picture in KEI sys_tw sys_clickw; do cp "$work/art/pictures/$picture.png" "$work/src/pictures/"; done
"$tool" build --utf8 "$work/src" "$work/game" >/dev/null

# The first start builds the glyph set's cache; the second shows the scene as the window
# will, and its text band is what the window runs wait for.
"$hotaru" --headless --frames 2 --config-dir "$work/config" "$work/game"
"$hotaru" --headless --frames 30 --config-dir "$work/config" \
  --screenshot "30:$work/reference.png" "$work/game"
convert "$work/reference.png" -crop 900x40+96+524 +repage "BGR:$work/band.raw"

echo "hotaru: $hotaru ($(uptime | sed 's/.*load/load/'))"
python3 "$here/window_scene.py" "$hotaru" "$work/game" "$work/band.raw" \
  --config-dir "$work/config" --runs "$runs"
