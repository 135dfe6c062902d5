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
. "$here/../support/testlib.sh"
qtr=$1
data=$2
command -v xdotool >/dev/null || { echo "xdotool is needed (tools/debian-packages.txt)" >&2; exit 1; }

# qtr works in its own directory, so it runs from a copy beside links to
# the data and keeps its qtr.cfg and rank.dat away from the build's.
work=$(mktemp -d)
at_exit rm -rf "$work"
cp "$qtr" "$work/qtr"
for d in s img sfx bgm; do
  if [ -e "$data/$d" ]; then ln -s "$data/$d" "$work/$d"; fi
done
export SDL_AUDIODRIVER=dummy

# The game says it is ready by logging "Entering Mainloop"; its window is
# made (and remade for the renderer) before that.
game_ready() {
  alive "$pid" || { cat "$work/out.log" >&2; echo "qtr ended before it was ready" >&2; exit 1; }
  grep -q "Entering Mainloop" "$work/AppLog.txt" 2>/dev/null
}
window_is() { # WANT_PATTERN: the newest game window's geometry matches
  local id WIDTH= HEIGHT= X= Y= WINDOW= SCREEN=
  id=$(xdotool search --name "VeilmoorCogsaga" 2>/dev/null | tail -n1) || return 1
  [ -n "$id" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || return 1
  geometry="${WIDTH}x${HEIGHT}+${X}+${Y}"
  [[ "$geometry" == $1 ]]
}

# check DESCRIPTION PATTERN: start the game, wait until it is ready, then
# until its window has the expected geometry; end the game either way.
fail=0
check() {
  rm -f "$work/AppLog.txt"
  spawn "$work/qtr" >"$work/out.log" 2>&1
  pid=$spawned_pid
  geometry="(none)"
  if ! wait_until "qtr to enter its main loop" game_ready; then
    fail=1
  elif ! QTR_WAIT_LIMIT=30 wait_until "the $1 window" window_is "$2"; then
    echo "$1 window: $geometry, want $2" >&2
    fail=1
  fi
  end_child "$pid"
}

check full-screen "1024x768+0+0"
[ -f "$work/qtr.cfg" ] || { echo "the game wrote no qtr.cfg" >&2; exit 1; }
printf '\001' | dd of="$work/qtr.cfg" bs=1 seek=0 conv=notrunc status=none
check windowed "640x480+*"
exit $fail
