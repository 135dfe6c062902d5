#!/usr/bin/env bash
# Usage: renderer_test.sh QTR RUN_DIR
# The real game on a virtual X server, which has no graphics processor:
# its accelerated renderer would rasterise on the processor, so the game
# must take SDL's software renderer and say so in AppLog.txt. A renderer
# named in SDL_RENDER_DRIVER is taken as it is.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY_READY:-}" ]; then
  DISPLAY_READY=1 exec bash "$here/../support/run_with_xvfb.sh" bash "$0" "$@"
fi
. "$here/../support/testlib.sh"
qtr=$1
data=$2

# qtr works in its own directory: a copy beside links to the data.
work=$(mktemp -d)
at_exit rm -rf "$work"
cp "$qtr" "$work/qtr"
for d in s img sfx bgm; do
  if [ -e "$data/$d" ]; then ln -s "$data/$d" "$work/$d"; fi
done
export SDL_AUDIODRIVER=dummy

game_ready() {
  alive "$pid" || { cat "$work/out.log" >&2; echo "qtr ended before it was ready" >&2; exit 1; }
  grep -q "Entering Mainloop" "$work/AppLog.txt" 2>/dev/null
}

# check DESCRIPTION PATTERN: start the game, wait until it has entered its
# main loop, end it and compare the renderer line of its log.
fail=0
check() {
  rm -f "$work/AppLog.txt"
  spawn "$work/qtr" >"$work/out.log" 2>&1
  pid=$spawned_pid
  if ! wait_until "qtr to enter its main loop" game_ready; then
    end_child "$pid"
    fail=1
    return
  fi
  end_child "$pid"
  local line
  line=$(grep "^Renderer: " "$work/AppLog.txt") || line="(no renderer line)"
  # shellcheck disable=SC2053
  if [[ "$line" != $2 ]]; then
    echo "$1: got \"$line\", want \"$2\"" >&2
    fail=1
  fi
}

unset SDL_RENDER_DRIVER
check "no GPU" "Renderer: software (*)"
SDL_RENDER_DRIVER=software check "named software" "Renderer: software (SDL_RENDER_DRIVER is software)"
SDL_RENDER_DRIVER=opengl check "named opengl" "Renderer: opengl (SDL_RENDER_DRIVER is opengl)"
exit $fail
