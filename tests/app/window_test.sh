#!/usr/bin/env bash
# Usage: window_test.sh QTR RUN_DIR
# The real game on a bare X server (Xvfb, no window manager), as a new user
# starts it: with the default qtr.cfg the game is full-screen, so its window
# must cover the whole 1024 x 768 screen (SDL draws for the desktop's size,
# and a smaller window would show a shifted, cut picture); with the
# window-mode byte set it is a 640 x 480 window.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY_READY:-}" ]; then
  DISPLAY_READY=1 exec bash "$here/../support/run_with_xvfb.sh" bash "$0" "$@"
fi
qtr=$1
data=$2
command -v xdotool >/dev/null || { echo "xdotool is needed (tools/debian-packages.txt)" >&2; exit 1; }

# qtr works in its own directory, so it runs from a copy beside links to
# the data and keeps its qtr.cfg and rank.dat away from the build's.
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cp "$qtr" "$work/qtr"
for d in s img sfx bgm; do
  if [ -e "$data/$d" ]; then ln -s "$data/$d" "$work/$d"; fi
done
export SDL_AUDIODRIVER=dummy

# Start the game, wait for its window and print WIDTHxHEIGHT+X+Y.
geometry() {
  "$work/qtr" >"$work/out.log" 2>&1 &
  pid=$!
  local id=
  for _ in $(seq 100); do
    id=$(xdotool search --name "VeilmoorCogsaga" 2>/dev/null | head -n1) || true
    [ -n "$id" ] && break
    kill -0 "$pid" 2>/dev/null || { cat "$work/out.log" >&2; echo "qtr ended before its window showed" >&2; exit 1; }
    sleep 0.1
  done
  [ -n "$id" ] || { echo "no game window" >&2; exit 1; }
  # SDL may make the window again for its renderer: look once more after
  # the start-up has settled.
  sleep 1.5
  id=$(xdotool search --name "VeilmoorCogsaga" 2>/dev/null | tail -n1) || true
  local WIDTH= HEIGHT= X= Y= WINDOW= SCREEN=
  eval "$(xdotool getwindowgeometry --shell "$id")"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
  echo "${WIDTH}x${HEIGHT}+${X}+${Y}"
}

fail=0
got=$(geometry)
if [ "$got" != "1024x768+0+0" ]; then
  echo "full-screen window: $got, want 1024x768+0+0" >&2
  fail=1
fi
[ -f "$work/qtr.cfg" ] || { echo "the game wrote no qtr.cfg" >&2; exit 1; }
printf '\001' | dd of="$work/qtr.cfg" bs=1 seek=0 conv=notrunc status=none
got=$(geometry)
case "$got" in
  640x480+*) ;;
  *) echo "windowed: $got, want a 640x480 window" >&2; fail=1 ;;
esac
exit $fail
