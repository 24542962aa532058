#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under a virtual display with silent audio.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
cd "$root/build"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# One test at a time: tests that open windows share one display, and a window opened by a parallel
# test takes the input focus, which pauses the spaces of the others.
xvfb-run -a -s "-screen 0 1280x720x24" ctest --output-on-failure --timeout 120
