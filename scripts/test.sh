#!/usr/bin/env bash
# Installs what is missing, builds, and runs the tests under a virtual display with silent audio.
#   scripts/test.sh [--sanitize] [ctest arguments]      e.g. scripts/test.sh -R graphics
# Each folder of tests/ runs in one process, its tests that start the whole game in a second one, and the
# few tests that need a fresh process alone, one process at a time: a line for each, then everything a
# failing test printed. Per-test results are kept
# in <build>/test-results/*.xml. --sanitize builds into build-sanitize/ with AddressSanitizer and
# UndefinedBehaviorSanitizer; tests/support/lsan.supp lists the system libraries' leaks it forgives.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
configure=()
preload=()
if [ "${1:-}" = "--sanitize" ]; then
  shift
  build="$root/build-sanitize"
  configure=(-DHULLRUN_SANITIZE=ON)
  # Mesa unloads its software rasteriser when the window closes, before the leak check at exit: blocks
  # the driver keeps would then be reported from a module that is gone, which no suppression can name.
  # Loading it with the tests keeps it mapped, so lsan.supp's "_dri.so" line covers them. The sanitizer
  # runtime then no longer comes first, which it only checks to warn.
  driver="/usr/lib/$(gcc -print-multiarch)/dri/swrast_dri.so"
  [ -f "$driver" ] && preload=(env "LD_PRELOAD=$driver")
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:verify_asan_link_order=0"
  export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi
"$root/scripts/setup.sh"
HULLRUN_BUILD_DIR="$build" "$root/scripts/build.sh" "${configure[@]}"
cd "$build"
rm -rf test-results
# A small screen: the game fills whatever screen it has, the world shows the same at any size, and the
# software rasteriser's time goes with the pixels it fills.
xvfb-run -a -s "-screen 0 320x180x24" "${preload[@]}" ctest --output-on-failure "$@"
