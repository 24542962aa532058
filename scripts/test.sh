#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under a virtual display with silent audio.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
cd "$root/build"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
xvfb-run -a -s "-screen 0 1280x720x24" ctest --output-on-failure -j"$(nproc)" --timeout 120
