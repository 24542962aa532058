#!/usr/bin/env bash
# Plays the game for MINUTES minutes (30 by default) under a virtual display with silent audio: Level1
# reloaded ten times with what every registry holds after each, then the game from the main menu with the
# boat's autopilot and auto-fire on, restarting after deaths. Prints the memory and frame times once a
# minute; passes when the game neither crashed nor logged an error, at least half the frames of the play had
# a level under them (not the menus or the screens between), and its memory after the last minute is at
# most 1.1 times that after the first. The whole output is kept in build/soak.log.
#   scripts/soak.sh [MINUTES]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
minutes="${1:-30}"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" > /dev/null
log="$root/build/soak.log"
status=0
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" "$root/build/soak" "$minutes" > "$log" 2>&1 || status=$?
grep -E "^(reload|minute|verdict)" "$log" || true
errors="$(grep -c -- "---- Error Log ----" "$log" || true)"
if [ "$status" -ne 0 ] || [ "$errors" -ne 0 ]; then
  echo "soak: FAIL (exit status $status, $errors error logs; see $log)"
  exit 1
fi
echo "soak: PASS"
