#!/usr/bin/env bash
# Installs every Debian package the build, the game, the tests and the content tools need.
# Safe to run again: it installs only what is missing and stays quiet otherwise.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libglew-dev libjsoncpp-dev libglm-dev libstb-dev zlib1g-dev
  libgtest-dev libgmock-dev
  xvfb xauth xdotool libgl1-mesa-dri python3 python3-pil
  fonts-dejavu-core
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
