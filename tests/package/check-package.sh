#!/usr/bin/env bash
# The Debian package of a build, as a player gets it: made by scripts/make-deb.sh (lintian
# passes), extracted, its files where they belong, the desktop's files accepted by their
# validators, and the extracted programs run from there: the version, and the demo's
# opening movie through the installed movie module.
#   tests/package/check-package.sh BUILD_DIR
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "$1")
# fontconfig's process-lifetime caches are not leaks of ours (a sanitized build).
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$source_dir/tests/lsan.supp}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "check-package: $*" >&2
  exit 1
}

deb=$("$source_dir/scripts/make-deb.sh" "$build" "$work/deb" | tail -n 1)
[ -f "$deb" ] || fail "make-deb.sh made no package"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2 libfreetype6 libavcodec; do
  [[ $depends == *"$library"* ]] || fail "Depends lacks $library (dpkg-shlibdeps): $depends"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
desktop_id=$(basename "$(ls "$root"/usr/share/applications/*.desktop)" .desktop)
[ -n "$desktop_id" ] || fail "the package has no desktop file"
for file in usr/bin/hotaru usr/bin/hotaru-tool usr/lib/hotaru/hotaru-movies.so \
  usr/share/hotaru/demo/_CONFIG.KTD usr/share/hotaru/demo/kd_scr.ktd \
  usr/share/doc/hotaru/copyright usr/share/doc/hotaru/changelog.gz \
  usr/share/man/man6/hotaru.6.gz usr/share/man/man1/hotaru-tool.1.gz \
  usr/share/bash-completion/completions/hotaru usr/share/bash-completion/completions/hotaru-tool \
  "usr/share/metainfo/$desktop_id.metainfo.xml" "usr/share/mime/packages/$desktop_id.xml" \
  "usr/share/icons/hicolor/scalable/apps/$desktop_id.svg"; do
  [ -f "$root/$file" ] || fail "the package has no $file"
done
for size in 16 24 32 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x$size/apps/$desktop_id.png
  [ "$(file -b "$icon")" = "PNG image data, $size x $size, 8-bit/color RGBA, non-interlaced" ] ||
    fail "the ${size}-pixel icon is $(file -b "$icon")"
done

# What a desktop reads: the menu entry, the AppStream description, and the game type that
# the menu entry opens, known by the configuration file's name.
desktop-file-validate "$root/usr/share/applications/$desktop_id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --explain "$root/usr/share/metainfo/$desktop_id.metainfo.xml" >&2 ||
  fail "appstreamcli validate"
mkdir -p "$work/mime/packages"
cp "$root/usr/share/mime/packages/$desktop_id.xml" "$work/mime/packages/"
update-mime-database "$work/mime" >/dev/null 2>&1 || fail "update-mime-database refused the game type"
game_type=$(sed -n 's/^MimeType=\(.*\);$/\1/p' "$root/usr/share/applications/$desktop_id.desktop")
grep -qx "$game_type:_config.ktd" "$work/mime/globs" || fail "no type $game_type for _CONFIG.KTD"
if find "$root" -name _FONTSET.KTD -o -name save -o -name .build | grep -q .; then
  fail "the package holds files made by playing or building the demo"
fi

version=$("$root/usr/bin/hotaru" --version)
[[ $version == "hotaru "[0-9]* ]] || fail "hotaru --version said \"$version\""
"$root/usr/bin/hotaru-tool" --help >/dev/null || fail "hotaru-tool --help failed"

# The demo opens with a movie: on frame 20 it still plays, which it can only through the
# module found in the installed tree.
"$root/usr/bin/hotaru" --headless --frames 20 --trace --config-dir "$work/config" \
  --dump-state "last:$work/state.json" "$root/usr/share/hotaru/demo" 2>"$work/trace.txt" ||
  fail "the demo did not play: $(cat "$work/trace.txt")"
if grep -q "movie module" "$work/trace.txt"; then fail "$(grep "movie module" "$work/trace.txt")"; fi
grep -q '"EffectState": 1,' "$work/state.json" || fail "the opening movie is not playing on frame 20"
echo "check-package: $(basename "$deb") is whole and plays"
