#!/usr/bin/env bash
# Starts the game from a foreign working directory, lets it run frames, closes its window the way a
# window manager would, and expects a clean exit with status 0.
set -u
game="$1"
log="$(mktemp)"
cd /tmp
"$game" >"$log" 2>&1 &
pid=$!
if ! "$(dirname "$0")/close_window.py" Hullrun 30 --settle 2; then
  kill "$pid" 2>/dev/null
  cat "$log"
  exit 1
fi
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "the game did not exit within 10 s of the close request"
  kill "$pid"
  exit 1
fi
wait "$pid"
status=$?
echo "exit status $status"
[ "$status" -eq 0 ] || cat "$log"
exit "$status"
