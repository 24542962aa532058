#!/usr/bin/env bash
# Re-records the playthrough bot's scripts, tests/bots/Level1.script, Level2.script and Level3.script:
# builds the route recorder, then for each level lets it play the real game under a virtual display
# along the level's short cut (tools/levels/levelN.py) to the exit, writing every input it gives.
# Run it after a level or the boat changes; tests/bots/PlaythroughTest.cpp replays the scripts.
#   scripts/record-bots.sh [LEVEL_NUMBER ...] [--trace]      e.g. scripts/record-bots.sh 2 --trace
# A level the bot can not finish is named with where the boat was, and its old script is kept.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${HULLRUN_BUILD_DIR:-$root/build}"
levels=()
trace=()
for argument in "$@"; do
  if [ "$argument" = "--trace" ]; then trace=(--trace); else levels+=("$argument"); fi
done
[ ${#levels[@]} -gt 0 ] || levels=(1 2 3)
"$root/scripts/setup.sh"
HULLRUN_BUILD_DIR="$build" "$root/scripts/build.sh" > /dev/null
way="$(mktemp)"
trap 'rm -f "$way"' EXIT
failed=0
for level in "${levels[@]}"; do
  python3 "$root/tools/bot/export_way.py" "level$level" SHORT_CUT > "$way"
  started=$SECONDS
  if HULLRUN_BUILD_DIR="$build" "$root/scripts/record-route.sh" \
       "Resources/levels/Level$level.lvl" "$way" "$root/tests/bots/Level$level.script" "${trace[@]}"; then
    echo "Level$level: recorded in $((SECONDS - started)) s"
  else
    echo "Level$level: the bot did not get through (above)" >&2
    failed=1
  fi
done
exit $failed
