#!/usr/bin/env bash
# Usage: program_test.sh QTR_CONFIG
# Drives the real program under a private Xvfb with xdotool, as a user
# would: clicks and keys into its window, then checks qtr.cfg, the old
# release's key in the store and the exit status.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY_READY:-}" ]; then
  DISPLAY_READY=1 exec bash "$here/../support/run_with_xvfb.sh" bash "$0" "$@"
fi
. "$here/../support/testlib.sh"
tool=$1
command -v xdotool >/dev/null || { echo "xdotool is needed (tools/debian-packages.txt)" >&2; exit 1; }
work=$(mktemp -d)
at_exit rm -rf "$work"
export XDG_CONFIG_HOME="$work/config"
store="$XDG_CONFIG_HOME/qtr/registry"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# A file as the game's configuration screen leaves it (32-bit colour,
# volumes 10 and 26, pad buttons, expert, demos skipped, byte 31 set).
game_file() { printf '\0\0\0\1\x0a\x1a\4\5\6\7\x08\x09\1\1'; head -c 17 /dev/zero; printf '\1'; }
defaults() { printf '\0\0\0\0\x55\x64\1\2\3\1\2\3'; head -c 20 /dev/zero; }
hex() { od -An -tx1 -v "$1" | tr -s ' \n' ' '; }

# Starts a copy of the tool that lives in $1 from another folder (it works
# in its own folder, as the game does), waits for its window; sets pid and win.
dialog_shown() {
  alive "$pid" || {
    echo "qtr_config ended before its window showed; it printed:" >&2
    cat "$dir/stderr" >&2
    exit 1
  }
  win=$(xdotool search --onlyvisible --limit 1 --class qtr_config 2>/dev/null | head -n1) || true
  [ -n "$win" ]
}
start() {
  dir=$1
  cp "$tool" "$1/qtr_config"
  cd "$work"
  spawn "$1/qtr_config" 2>"$1/stderr"
  pid=$spawned_pid
  win=
  wait_until "the qtr_config window" dialog_shown
  sleep 0.3
}
# Clicks at window coordinates.
at() { xdotool mousemove --window "$win" "$1" "$2" click 1; sleep 0.2; }
# Types keys into the window under the pointer (the server's focus follows
# it while no window manager runs).
keys() { xdotool mousemove --window "$win" 200 150; xdotool key "$@"; sleep 0.2; }
finish() { # expected exit status
  local rc=0
  ended() { ! alive "$pid"; }
  wait_until "qtr_config to end" ended || { fail "$case: still running"; kill "$pid"; }
  wait "$pid" || rc=$?
  [ "$rc" -eq "$1" ] || fail "$case: exit status $rc, expected $1"
}
# Widget centres in window coordinates.
WINMODE="112 40"; TIMER="112 64"; BPP32="112 88"; KEYCOMPAT="112 48"
PAGE2="40 36"; OK="264 284"; CANCEL="352 284"

case="first run"
dir="$work/first"; mkdir -p "$dir"
start "$dir"
[ "$(hex "$dir/qtr.cfg")" = "$(hex <(defaults))" ] || fail "$case: qtr.cfg is $(hex "$dir/qtr.cfg")"
keys Escape
finish 0
[ "$(hex "$dir/qtr.cfg")" = "$(hex <(defaults))" ] || fail "$case: Escape changed qtr.cfg"

case="tick and OK"
dir="$work/ok"; mkdir -p "$dir"; game_file >"$dir/qtr.cfg"
start "$dir"
at $WINMODE
at $PAGE2; at $KEYCOMPAT
at $OK
finish 0
expected=$(game_file | { printf '\1\0\1'; tail -c +4; } | od -An -tx1 -v | tr -s ' \n' ' ')
[ "$(hex "$dir/qtr.cfg")" = "$expected" ] || fail "$case: qtr.cfg is $(hex "$dir/qtr.cfg")"

case="keyboard accelerator"
dir="$work/keys"; mkdir -p "$dir"; game_file >"$dir/qtr.cfg"
start "$dir"
keys alt+t alt+f
at $OK
finish 0
expected=$(game_file | { printf '\0\1\0\0'; tail -c +5; } | od -An -tx1 -v | tr -s ' \n' ' ')
[ "$(hex "$dir/qtr.cfg")" = "$expected" ] || fail "$case: qtr.cfg is $(hex "$dir/qtr.cfg")"

case="Cancel"
dir="$work/cancel"; mkdir -p "$dir"; game_file >"$dir/qtr.cfg"; touch -d '2001-01-01' "$dir/qtr.cfg"
start "$dir"
at $WINMODE; at $TIMER; at $BPP32
at $CANCEL
finish 0
[ "$(hex "$dir/qtr.cfg")" = "$(hex <(game_file))" ] || fail "$case: qtr.cfg changed"
[ "$(stat -c %Y "$dir/qtr.cfg")" = "$(date -d 2001-01-01 +%s)" ] || fail "$case: qtr.cfg was rewritten"

case="old key"
dir="$work/old"; mkdir -p "$dir" "$(dirname "$store")"; game_file >"$dir/qtr.cfg"
printf 'Software\\Lanternfold Works\\Veilmoor Cogsaga\tGWindowMode\t1\n' >"$store"
printf 'Software\\Lanternfold Works\\Veilmoor Cogsaga\tGUseTimer\t1\n' >>"$store"
printf 'Software\\Lanternfold Works\\Veilmoor Cogsaga\tCKX05CompatKeyBind\t1\n' >>"$store"
start "$dir"
grep -q 'Veilmoor Cogsaga' "$store" && fail "$case: the old key is still in the store"
expected=$(game_file | { printf '\1\1\1'; tail -c +4; } | od -An -tx1 -v | tr -s ' \n' ' ')
[ "$(hex "$dir/qtr.cfg")" = "$expected" ] || fail "$case: qtr.cfg is $(hex "$dir/qtr.cfg")"
# The boxes show the carried values: clearing window mode and OK writes 0.
at $WINMODE
at $OK
finish 0
expected=$(game_file | { printf '\0\1\1'; tail -c +4; } | od -An -tx1 -v | tr -s ' \n' ' ')
[ "$(hex "$dir/qtr.cfg")" = "$expected" ] || fail "$case: after OK qtr.cfg is $(hex "$dir/qtr.cfg")"

case="file error on OK"
dir="$work/error"; mkdir -p "$dir"; game_file >"$dir/qtr.cfg"
start "$dir"
rm "$dir/qtr.cfg"; mkdir "$dir/qtr.cfg"
at $OK
# The error is shown in a message box (the dialog itself is gone); close it.
box=""
box_shown() {
  box=$(xdotool search --onlyvisible --name 'VeilmoorCogsaga' 2>/dev/null | grep -vx "$win" | head -n1 || true)
  [ -n "$box" ]
}
if wait_until "the error message box" box_shown; then
  xdotool mousemove --window "$box" 10 10
  xdotool key Return
else
  fail "$case: no message box"
fi
finish 1
grep -q 'qtr.cfg' "$dir/stderr" || fail "$case: no message naming qtr.cfg on stderr"

if [ "$failures" -gt 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "qtr_config program test passed"
