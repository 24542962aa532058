#!/usr/bin/env bash
# Builds the game and retakes the README's screenshots (docs/*.png): each scene is a recorded input
# script in tools/screenshots/ that the game plays at a fixed step under a virtual display, so the
# pictures come out the same on every run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
cd "$root"
# The game reads and writes the player's settings; the pictures are taken with the defaults instead.
settings="$(mktemp -d)"
trap 'rm -rf "$settings"' EXIT
export HULLRUN_SETTINGS_DIR="$settings"
scene() {
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 ${screen:-1280x720}x24" "$root/build/hullrun" "$@" >/dev/null
}
scene --script tools/screenshots/tour.script
scene --script tools/screenshots/credits.script
scene Resources/levels/Level1.lvl --script tools/screenshots/shield.script
scene Resources/levels/Level1.lvl --script tools/screenshots/firing.script
scene Resources/levels/Level1.lvl --script tools/screenshots/flamethrower.script
screen=1024x768 scene --script tools/screenshots/narrow.script
# The keyboard layout is the virtual display's own (kept with -noreset, which stops the server going back to
# its defaults as setxkbmap disconnects), so the AZERTY page changes nothing elsewhere.
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24 -noreset" \
  sh -c 'setxkbmap fr && exec "$1" --script tools/screenshots/azerty.script' sh "$root/build/hullrun" >/dev/null
# The fight pictures come from the playthrough bot's own recorded play.
fight="$(mktemp)"
/usr/bin/python3 tools/screenshots/with_shots.py tests/bots/Level1.script "$fight" 31.3=docs/broken-wall.png
scene Resources/levels/Level1.lvl --script "$fight"
/usr/bin/python3 tools/screenshots/with_shots.py tests/bots/Level2.script "$fight" 19=docs/level2.png 32=docs/wake-shore.png
scene Resources/levels/Level2.lvl --script "$fight"
/usr/bin/python3 tools/screenshots/with_shots.py tests/bots/Level3.script "$fight" 31=docs/level3.png
scene Resources/levels/Level3.lvl --script "$fight"
# The turret fight: the bot's play along Level1's long way round (which passes a turret the short cut keeps
# clear of), recorded afresh as scripts/record-bots.sh records.
way="$(mktemp)"
route="$(mktemp)"
python3 tools/bot/export_way.py level1 ROUTE > "$way"
"$root/scripts/record-route.sh" Resources/levels/Level1.lvl "$way" "$route"
/usr/bin/python3 tools/screenshots/with_shots.py "$route" "$fight" 18.4=docs/fight.png
scene Resources/levels/Level1.lvl --script "$fight"
rm -f "$fight" "$way" "$route"
# Every picture a scene wrote (the contact sheet in docs/ is the picture generator's, at its own size).
shots=(docs/broken-wall.png docs/level2.png docs/wake-shore.png docs/level3.png docs/fight.png
       $(sed -n 's/^shot //p' tools/screenshots/*.script))
/usr/bin/python3 tools/screenshots/shrink.py "${shots[@]}"
