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
qtr=$1
data=$2

work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
cp "$qtr" "$work/qtr"
for d in s img sfx bgm; do
  if [ -e "$data/$d" ]; then ln -s "$data/$d" "$work/$d"; fi
done
export SDL_AUDIODRIVER=dummy

# Start the game, wait until it has entered its main loop, end it and
# keep the renderer line of its log in $line.
line=
renderer_line() {
  rm -f "$work/AppLog.txt"
  "$work/qtr" >"$work/out.log" 2>&1 &
  pid=$!
  local deadline=$((SECONDS + 60))
  until grep -q "Entering Mainloop" "$work/AppLog.txt" 2>/dev/null; do
    if ! kill -0 "$pid" 2>/dev/null; then
      cat "$work/out.log" >&2
      echo "qtr ended before its main loop" >&2
      exit 1
    fi
    [ $SECONDS -lt $deadline ] || { echo "qtr did not reach its main loop" >&2; exit 1; }
    sleep 0.1
  done
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
  line=$(grep "^Renderer: " "$work/AppLog.txt") || { echo "no renderer line in AppLog.txt" >&2; exit 1; }
}

fail=0
check() { # what got want
  case "$2" in
    $3) ;;
    *) echo "$1: got \"$2\", want \"$3\"" >&2; fail=1 ;;
  esac
}
unset SDL_RENDER_DRIVER
renderer_line
check "no GPU" "$line" "Renderer: software (*)"
SDL_RENDER_DRIVER=software renderer_line
check "named software" "$line" "Renderer: software (SDL_RENDER_DRIVER is software)"
SDL_RENDER_DRIVER=opengl renderer_line
check "named opengl" "$line" "Renderer: opengl (SDL_RENDER_DRIVER is opengl)"
exit $fail
