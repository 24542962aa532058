#!/usr/bin/env bash
# Configures and builds everything (game, tests, benchmarks) into build/, or into the folder that
# HULLRUN_BUILD_DIR names. Arguments go to the configure step (-DBUILD_TESTING=OFF, -DHULLRUN_SANITIZE=ON).
# Builds with as many jobs as CMAKE_BUILD_PARALLEL_LEVEL says, else one per core; uses ccache when it is there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${HULLRUN_BUILD_DIR:-$root/build}"
launcher=()
if command -v ccache > /dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
# The configure step's chatter is shown only when it fails.
if ! log="$(cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" 2>&1)"; then
  printf '%s\n' "$log" >&2
  echo "Configuring $build failed (above)." >&2
  exit 1
fi
cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
