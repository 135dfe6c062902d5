#!/usr/bin/env bash
# Usage: play_stage.sh QTR_HEADLESS RUN_DIR STAGE KIND
# Plays one shipped stage script (s/<STAGE>.lua) headless without drawing
# and judges it by the "stage end:" line the runner prints when the stage
# ends. KIND is one of
#   two_bots   two bots play it; they must clear it
#   one_bot    one bot plays it; it must clear it
#   idle_tank  one player takes a tank in and never touches the controls
#              again; the stage must be lost
# The line is echoed, so a run's numbers (frames played, enemies left,
# characters lost) can be read from the test log.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
headless=$1
data=$(cd "$2" && pwd)
stage=$3
kind=$4

# The longest stage runs 200 seconds on its timer, and the timer stands
# still while a conversation runs (an idle player never cuts one short);
# the runner stops well after that whatever happens, and the result line
# comes in the frame the stage ends.
frames=16200

case "$kind" in
  two_bots) run=(--players 12 --bot 12); want=clear ;;
  one_bot) run=(--players 1 --bot 1); want=clear ;;
  idle_tank) run=(--players 1 --input "$here/../fixtures/content/idle_tank.txt"); want=defeat ;;
  *) echo "unknown run kind $kind" >&2; exit 2 ;;
esac

# The game writes qtr.cfg, rank.dat and AppLog.txt where it runs: a fresh
# folder beside links to the data.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for d in s img sfx bgm; do
  if [ -e "$data/$d" ]; then ln -s "$data/$d" "$work/$d"; fi
done

status=0
"$headless" --dir "$work" --stage "s/$stage.lua" "${run[@]}" --frames "$frames" --no-render \
  >"$work/out.log" 2>"$work/err.log" || status=$?
if [ "$status" -ne 0 ]; then
  cat "$work/err.log" >&2
  echo "$stage $kind: qtr_headless ended with status $status" >&2
  exit 1
fi
line=$(grep -m1 '^stage end: ' "$work/out.log" || true)
if [ -z "$line" ]; then
  tail -n 20 "$work/out.log" "$work/err.log" >&2
  echo "$stage $kind: the stage did not end within $frames frames" >&2
  exit 1
fi
echo "$line"
outcome=$(echo "$line" | awk '{print $4}')
if [ "$outcome" != "$want" ]; then
  echo "$stage $kind: wanted $want, got $outcome" >&2
  exit 1
fi
