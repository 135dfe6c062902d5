#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private Xvfb server on a free display
# number, and stops the server afterwards. Exits 77 (a skip for CTest) when
# Xvfb is not installed.
set -euo pipefail
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed: skipped" >&2
  exit 77
fi
here=$(cd "$(dirname "$0")" && pwd)
. "$here/testlib.sh"
work=$(mktemp -d)
at_exit rm -rf "$work"
# -noreset: by default the server starts over each time its last client
# leaves (every xdotool call is one), and a program connecting during that
# moment is refused; on a loaded machine the moment grows long enough to hit.
spawn Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log"
xvfb=$spawned_pid
display_reported() {
  [ -s "$work/display" ] && return 0
  alive "$xvfb" || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
  return 1
}
wait_until "Xvfb to report its display" display_reported
export DISPLAY=":$(head -n1 "$work/display")"
# The server names its display once it listens; wait until a client can
# really talk to it before the command starts.
accepts_clients() {
  alive "$xvfb" || { cat "$work/xvfb.log" >&2; echo "Xvfb ended" >&2; exit 1; }
  xdotool getdisplaygeometry >/dev/null 2>&1
}
wait_until "Xvfb to accept clients" accepts_clients
# Not exec: this shell stays to stop the server when the command ends.
"$@"
