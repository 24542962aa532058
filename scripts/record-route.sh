#!/usr/bin/env bash
# Lets the bot's route recorder play one level of the built game along a way, writing every input it gives:
#   scripts/record-route.sh LEVEL.lvl WAY_FILE OUT.script [--trace]
# It plays on the tests' own screen size, so their replay puts the mouse on the very pixels the bot chose:
# scaled into a finer or coarser window, the aim shifts by a fraction of a pixel, and a fight can turn out
# otherwise. Exits non-zero when the bot does not get through.
set -euo pipefail
build="${HULLRUN_BUILD_DIR:-$(cd "$(dirname "$0")/.." && pwd)/build}"
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 160x90x24" "$build/route_recorder" "$@" > /dev/null
