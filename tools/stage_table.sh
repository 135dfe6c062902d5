#!/usr/bin/env bash
# Usage: tools/stage_table.sh [BUILD_DIR] [STAGE...]
# Plays every shipped stage (or the ones named, e.g. st21 stx2) headless
# without drawing, with two bots, one bot and an idle tank, and prints one
# row per stage: each run's outcome, frames to the result and crew lost.
# A quick look at the balance after a change to a stage or to the bot;
# the content tests are the judges.
set -uo pipefail
build=$(cd "${1:-build}" && pwd)
shift || true
stages=("$@")
if [ ${#stages[@]} -eq 0 ]; then
  for f in "$build"/s/st*.lua; do stages+=("$(basename "$f" .lua)"); done
fi
idle=$(cd "$(dirname "$0")/.." && pwd)/tests/fixtures/content/idle_tank.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for d in s img sfx bgm; do [ -e "$build/$d" ] && ln -s "$build/$d" "$work/$d"; done

run() { # stage, args... -> "outcome frames lost"
  local stage=$1; shift
  local extra=()
  case "$stage" in stx*) extra=(--extra) ;; esac
  "$build/qtr_headless" --dir "$work" --stage "s/$stage.lua" "$@" "${extra[@]}" --frames 16200 --no-render 2>/dev/null |
    awk '/^stage end: /{print $4, $6, $10; found=1; exit} END{if(!found) print "none - -"}'
}

printf '%-6s | %-22s | %-22s | %-22s\n' stage "two bots (frames lost)" "one bot (frames lost)" "idle tank"
for s in "${stages[@]}"; do
  printf '%-6s | %-22s | %-22s | %-22s\n' "$s" "$(run "$s" --players 12 --bot 12)" \
    "$(run "$s" --players 1 --bot 1)" "$(run "$s" --players 1 --input "$idle")"
done
