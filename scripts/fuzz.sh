#!/usr/bin/env bash
# Builds one libFuzzer target of fuzz/ into build-fuzz/ (clang, address and undefined-behaviour checks) and
# runs it for the given number of seconds on its committed seed corpus, or until it has run RUNS inputs.
#   scripts/fuzz.sh TARGET SECONDS [RUNS]   e.g. scripts/fuzz.sh level 300, scripts/fuzz.sh png 1800 1000000
#   scripts/fuzz.sh list                    the targets
# Findings (crash-*, timeout-*, oom-*, leak-*) land in build-fuzz/findings/TARGET/; new inputs that widen
# the coverage in build-fuzz/corpus/TARGET/, so the committed seeds stay small. Replay one input with
#   cd build-fuzz && FUZZ_VERBOSE=1 xvfb-run -a ./fuzz_TARGET FILE    (the variable keeps the loader's lines)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"

targets() { find "$root/fuzz" -maxdepth 1 -name '*Fuzz.cpp' -printf '%f\n' |
  sed -e 's/Fuzz\.cpp$//' -e 's/\([a-z0-9]\)\([A-Z]\)/\1_\2/g' | tr '[:upper:]' '[:lower:]' | sort; }

if [ "${1:-}" = list ]; then
  targets
  exit 0
fi
if [ $# -lt 2 ] || [ $# -gt 3 ] || ! targets | grep -qx "$1" || ! [[ "$2" =~ ^[0-9]+$ ]] ||
  ! [[ "${3:-0}" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS [RUNS], with TARGET one of: $(targets | tr '\n' ' ')" >&2
  exit 2
fi
target="$1"
seconds="$2"
# libFuzzer's -runs=-1 is "no limit".
runs="${3:--1}"

"$root/scripts/setup.sh"
fuzzer_runtime="/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a"
if ! command -v clang++ >/dev/null || ! compgen -G "$fuzzer_runtime" >/dev/null; then
  echo "Installing: clang libclang-rt-dev"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends clang libclang-rt-dev >/dev/null
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DHULLRUN_FUZZ=ON "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" --target "fuzz_$target"

corpus="$build/corpus/$target"
findings="$build/findings/$target"
mkdir -p "$corpus" "$findings"
cd "$build"
export SDL_AUDIODRIVER=dummy
# The targets write every input to a file; memory is quicker than the disk.
[ -d /dev/shm ] && export TMPDIR=/dev/shm
# Mesa and SDL keep a few allocations until exit on purpose; only leaks through the engine count.
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp:print_suppressions=0"
# -rss_limit_mb: every loader caps what a file may ask for far below this, so going past it is a finding.
# -timeout: a single input taking longer is a hang (the slowest seed, the first to load the level's pictures,
# takes a few seconds).
xvfb-run -a -s "-screen 0 1280x720x24" "./fuzz_$target" "$corpus" "$root/fuzz/corpus/$target" \
  -max_total_time="$seconds" -runs="$runs" -rss_limit_mb=2048 -timeout=20 -artifact_prefix="$findings/" \
  -print_final_stats=1
