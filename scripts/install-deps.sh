#!/usr/bin/env bash
# Installs every Debian package that building, testing and running hotaru needs.
# Idempotent: when everything is present it only asks dpkg and returns.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang clang-format
  libsdl2-dev
  libfreetype-dev libfontconfig-dev libharfbuzz-dev fontconfig fonts-ipafont-mincho fonts-ipafont-gothic
  fonts-wqy-microhei
  libjpeg62-turbo-dev libpng-dev
  libvorbis-dev libogg-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  libdbus-1-dev dbus-daemon
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  gettext
  xvfb xdotool x11-apps imagemagick time
  file lintian desktop-file-utils appstream shared-mime-info bash-completion
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}" >&2
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
# Another apt (an unattended upgrade, a second build starting) may hold the lock: wait for it.
wait_lock=(-o DPkg::Lock::Timeout=600)
"${sudo_cmd[@]}" apt-get "${wait_lock[@]}" update -qq
"${sudo_cmd[@]}" apt-get "${wait_lock[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
