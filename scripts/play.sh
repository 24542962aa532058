#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Without a display it plays a few seconds under a
# virtual one instead and saves what the screen shows, so a machine without a screen still shows it works.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$root/build/hullrun" "$@"
fi

shots="$root/build/play-screenshots"
seconds=10
echo "No display: playing ${seconds} s under a virtual display; screenshots and the game's log go to $shots/"
rm -rf "$shots"
mkdir -p "$shots"
xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
  root="$1" shots="$2" seconds="$3"; shift 3
  SDL_AUDIODRIVER=dummy "$root/build/hullrun" "$@" > "$shots/game.log" 2>&1 &
  game=$!
  # No window manager places the window: put it where the screen shows all of it.
  timeout 10 xdotool search --sync --name "^Hullrun$" windowmove 0 0 > /dev/null 2>&1 || true
  for ((second = 2; second <= seconds; second += 2)); do
    sleep 2
    kill -0 "$game" 2> /dev/null || break
    # The system Python, the one python3-pil serves.
    /usr/bin/python3 -c "import sys; from PIL import ImageGrab; ImageGrab.grab().save(sys.argv[1])" \
      "$shots/after-${second}s.png" || exit 1
  done
  if kill "$game" 2> /dev/null; then
    wait "$game" || true
  else
    wait "$game" || { echo "The game stopped early (exit status $?); see $shots/game.log" >&2; exit 1; }
  fi' play "$root" "$shots" "$seconds" "$@"
ls "$shots"
