#!/usr/bin/env bash
# Builds the game and retakes the README's screenshots under a virtual display (docs/*.png).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
xvfb-run -a -s "-screen 0 1280x720x24" /usr/bin/python3 "$root/tools/screenshots/take.py" "$root/build" "$root/docs"
