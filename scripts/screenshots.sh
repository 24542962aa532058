#!/usr/bin/env bash
# Builds the game and retakes the README's screenshots (docs/*.png): each scene is a recorded input
# script in tools/screenshots/ that the game plays at a fixed step under a virtual display, so the
# pictures come out the same on every run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
cd "$root"
scene() {
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" "$root/build/hullrun" "$@" >/dev/null
}
scene --script tools/screenshots/tour.script
scene --script tools/screenshots/credits.script
/usr/bin/python3 tools/screenshots/shrink.py docs/*.png
