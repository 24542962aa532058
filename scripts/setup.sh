#!/usr/bin/env bash
# Installs the Debian packages that building, testing and playing the game and retaking its screenshots
# (scripts/screenshots.sh) need; with --tools, also those of the content generators in tools/ (pictures,
# sounds, levels). Run as root, or as a user who may use sudo.
# Safe to run again: it installs only what is missing and stays quiet otherwise.
set -euo pipefail

packages=(
  build-essential cmake pkg-config                                   # the build
  libsdl2-dev libsdl2-mixer-dev libglew-dev libjsoncpp-dev libglm-dev libstb-dev zlib1g-dev libvorbis-dev
  libgtest-dev                                                       # the tests
  xvfb xauth libgl1-mesa-dri                                         # a virtual display with OpenGL
  xdotool                                                            # the end-to-end test, screenshots
  python3 python3-pil fonts-dejavu-core                              # screenshots, scripts/play.sh
)
if [ "${1:-}" = "--tools" ]; then
  packages+=(python3-numpy python3-scipy vorbis-tools espeak-ng)    # tools/art, tools/audio, tools/levels
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo > /dev/null; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Install them as root (apt-get install ${missing[*]}), or install sudo, then run this again." >&2
    exit 1
  fi
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
