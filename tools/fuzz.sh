#!/usr/bin/env bash
# Fuzz one of the file formats a player can hand the game, with clang's
# libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer.
#   bash tools/fuzz.sh FORMAT [N]
# FORMAT: cfg (qtr.cfg), rank (rank.dat), input (qtr_headless --input),
# gfx (any bytes as an image through the kit), lua (a stage script through
# loadScriptFile), rpy (a replay), net (a peer's packets, each a length byte
# and its bytes, through the message parser into a lockstep session). N: inputs to run (default 1000000).
# Builds into build-fuzz/ (clang, ccache when present); the corpus grows in
# build-fuzz/corpus/FORMAT from the seeds in tests/fuzz/corpus/FORMAT, and
# an input that finds a fault is saved in build-fuzz/artifacts/FORMAT/. Add
# such an input to the seeds: the test suite replays them all.
# One job, one process: the machine is shared.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
usage() { echo "usage: $0 cfg|rank|input|gfx|lua|rpy|net [N]" >&2; exit 2; }
format=${1:-}
runs=${2:-1000000}
case "$format" in
  cfg) max_len=64 ;;
  rank) max_len=2048 ;;
  input) max_len=4096 ;;
  gfx) max_len=16384 ;;
  lua) max_len=4096 ;;
  rpy) max_len=8192 ;;
  net) max_len=4096 ;;
  *) usage ;;
esac
[[ "$runs" =~ ^[0-9]+$ ]] || usage

build="$here/build-fuzz"
if [ ! -f "$build/build.ninja" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQTR_FUZZ=ON -DQTR_ASSETS=OFF -DQTR_MUSIC=OFF -DQTR_BENCH=OFF \
    -DQTR_CONFIG_TOOL=OFF "${launcher[@]}" >/dev/null
fi
ninja -C "$build" -j2 "qtr_fuzz_$format"

corpus="$build/corpus/$format"
artifacts="$build/artifacts/$format/"
mkdir -p "$corpus" "$artifacts"
dict=()
[ -f "$here/tests/fuzz/$format.dict" ] && dict=(-dict="$here/tests/fuzz/$format.dict")
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$here/tools/lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"
# The target's own output (libpng warnings, script logs) is closed off.
exec "$build/tests/qtr_fuzz_$format" -runs="$runs" -max_len="$max_len" -timeout=30 -rss_limit_mb=2560 -close_fd_mask=3 \
  -print_final_stats=1 -artifact_prefix="$artifacts" "${dict[@]}" "$corpus" "$here/tests/fuzz/corpus/$format"
