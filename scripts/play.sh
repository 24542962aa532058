#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game (in a virtual display when there is no screen).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
if [ -n "${DISPLAY:-}" ]; then
  exec "$root/build/hullrun"
fi
exec xvfb-run -a -s "-screen 0 1280x720x24" "$root/build/hullrun"
