#!/usr/bin/env bash
# Installs what is missing, builds, and runs the tests on virtual displays with silent audio.
#   scripts/test.sh [--sanitize] [ctest arguments]      e.g. scripts/test.sh -R graphics
# Each folder of tests/ runs in one process, its tests that start the whole game in a second one, and the
# few tests that need a fresh process alone, two processes at a time for each core: a line for each, then
# everything a failing test printed. Per-test results are kept in <build>/test-results/*.xml. --sanitize
# builds into build-sanitize/ with AddressSanitizer and UndefinedBehaviorSanitizer; tests/support/lsan.supp
# lists the system libraries' leaks it forgives.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
configure=()
per_core=2
# Mesa unloads its software rasteriser (and LLVM with it) when a window closes. Loaded with the tests it
# stays: a process that starts the game many times does not load and link it again for each, and a
# sanitized run's leak check at exit finds the driver's blocks in a module still there, which lsan.supp's
# "_dri.so" line can name.
preload=()
driver="/usr/lib/$(gcc -print-multiarch)/dri/swrast_dri.so"
[ -f "$driver" ] && preload=(env "LD_PRELOAD=$driver")
if [ "${1:-}" = "--sanitize" ]; then
  shift
  build="$root/build-sanitize"
  configure=(-DHULLRUN_SANITIZE=ON)
  # A sanitized process works three times as hard and waits less: one per core, or sound played in real
  # time starves.
  per_core=1
  # With the driver preloaded the sanitizer runtime no longer comes first, which it only checks to warn.
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:verify_asan_link_order=0"
  export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi
"$root/scripts/setup.sh"
HULLRUN_BUILD_DIR="$build" "$root/scripts/build.sh" "${configure[@]}"
cd "$build"
rm -rf test-results
# One virtual display for each process run at once: a game's window takes the input focus of its display,
# so parallel processes each need their own. Two processes per core, as much of a test's time is spent
# waiting (on the X server, on SDL's waits for a window manager there is none of, on sound played in real
# time). The screens are small: the game fills whatever screen it has, the world shows the same at any
# size, and the software rasteriser's time goes with the pixels it fills. The folders' tests, which check
# single pixels of what the engine draws, get 320×180; the whole-game tests, which mostly check the world
# and play for minutes, 160×90 (a quarter of the pixels to draw). The playthrough bots' scripts are recorded
# at 160×90 as well (scripts/record-bots.sh), so they replay exactly.
jobs="$((per_core * $(nproc)))"
# The virtual displays have no session bus. Without one, the bus library that SDL's video start-up asks
# forks to launch a bus; under AddressSanitizer that child can deadlock on the allocator's lock, held by
# another thread of the game at the fork (the archetypes' read-ahead), and the game then waits on it forever.
export DBUS_SESSION_BUS_ADDRESS="disabled:"
scratch="$(mktemp -d)"
servers=()
trap 'kill "${servers[@]}" 2>/dev/null; rm -rf "$scratch"' EXIT
declare -A sizes=([displays]=320x180 [small_displays]=160x90)
for kind in "${!sizes[@]}"; do
  for slot in $(seq "$jobs"); do
    # Xvfb picks a free display and writes its number once it is ready.
    Xvfb -displayfd 3 -screen 0 "${sizes[$kind]}x24" -nolisten tcp 3> "$scratch/$kind$slot" > /dev/null 2>&1 &
    servers+=($!)
  done
done
resources=()
for kind in "${!sizes[@]}"; do
  ids=()
  for slot in $(seq "$jobs"); do
    for wait in $(seq 100); do
      [ -s "$scratch/$kind$slot" ] && break
      sleep 0.1
    done
    [ -s "$scratch/$kind$slot" ] || { echo "A virtual display (Xvfb) did not start." >&2; exit 1; }
    ids+=("{\"id\": \"$(tr -d '[:space:]' < "$scratch/$kind$slot")\", \"slots\": 1}")
  done
  resources+=("\"$kind\": [$(IFS=,; echo "${ids[*]}")]")
done
(IFS=,; echo "{\"version\": {\"major\": 1, \"minor\": 0}, \"local\": [{${resources[*]}}]}") \
  > "$scratch/displays.json"
# The software rasteriser draws on the test's own thread: on screens this small its helper threads cost
# more in handing tiles over than they save, and the processes already keep every core busy.
LP_NUM_THREADS=0 DISPLAY=":$(tr -d '[:space:]' < "$scratch/displays1")" "${preload[@]}" \
  ctest --output-on-failure --parallel "$jobs" --resource-spec-file "$scratch/displays.json" "$@"
