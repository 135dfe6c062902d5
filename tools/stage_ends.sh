#!/usr/bin/env bash
# Usage: tools/stage_ends.sh [BUILD_DIR [SCRIPTS_DIR [STAGE...]]]
# Prints the "stage end:" line of every shipped stage (or the ones named)
# for two bots, one bot and an idle tank on seeds 0, 1 and 2, one line a
# run, keyed "stNN seedN two|one|idle:". Two such lists of the same build
# with the scripts before and after a change, compared with diff, show
# whether the change kept every stage's draws and timing.
set -uo pipefail
build=$(cd "${1:-build}" && pwd)
scripts=$(cd "${2:-$build/s}" && pwd)
shift 2 || shift $#
stages=("$@")
if [ ${#stages[@]} -eq 0 ]; then
  for f in "$scripts"/st*.lua; do stages+=("$(basename "$f" .lua)"); done
fi
idle=$(cd "$(dirname "$0")/.." && pwd)/tests/fixtures/content/idle_tank.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$scripts" "$work/s"
for d in img sfx bgm; do [ -e "$build/$d" ] && ln -s "$build/$d" "$work/$d"; done

for s in "${stages[@]}"; do
  extra=()
  case "$s" in stx*) extra=(--extra) ;; esac
  for seed in 0 1 2; do
    for run in two one idle; do
      case $run in
        two) who=(--players 12 --bot 12) ;;
        one) who=(--players 1 --bot 1) ;;
        idle) who=(--players 1 --input "$idle") ;;
      esac
      line=$("$build/qtr_headless" --dir "$work" --stage "s/$s.lua" "${who[@]}" "${extra[@]}" --seed "$seed" \
        --frames 16200 --no-render 2>&1 | grep -m1 '^stage end:')
      echo "$s seed$seed $run: ${line:-none}"
    done
  done
done
