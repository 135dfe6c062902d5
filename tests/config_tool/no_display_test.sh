#!/usr/bin/env bash
# Usage: no_display_test.sh QTR_CONFIG
# Without any display: file errors go to stderr with a non-zero status and
# nothing is written; a bad argument is refused.
set -euo pipefail
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY
export XDG_CONFIG_HOME="$work/config"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Each case runs a copy of the tool that lives in the case's folder: the
# tool works in the folder that holds it, as the game does.
place() { mkdir -p "$work/$1"; cp "$tool" "$work/$1/qtr_config"; }

# qtr.cfg exists but cannot be read.
place unreadable
mkdir -p "$work/unreadable/qtr.cfg"
cd "$work/unreadable"
rc=0; ./qtr_config 2>err || rc=$?
[ "$rc" -ne 0 ] || fail "an unreadable qtr.cfg gave exit status 0"
grep -q 'qtr.cfg' err || fail "no message naming qtr.cfg: $(cat err)"
[ "$(ls -A)" = "$(printf 'err\nqtr.cfg\nqtr_config')" ] || fail "something was left behind: $(ls -A)"

# qtr.cfg is a FIFO: refused with a message, never waited on.
place fifo
mkfifo "$work/fifo/qtr.cfg"
rc=0; timeout 20 "$work/fifo/qtr_config" 2>"$work/fifo/err" || rc=$?
[ "$rc" -ne 0 ] && [ "$rc" -ne 124 ] || fail "a FIFO qtr.cfg gave exit status $rc"
grep -q 'qtr.cfg' "$work/fifo/err" || fail "no message naming the FIFO qtr.cfg: $(cat "$work/fifo/err")"

# Started from another folder, it still uses the qtr.cfg beside it.
place elsewhere
mkdir -p "$work/cwd"
cd "$work/cwd"
rc=0; "$work/elsewhere/qtr_config" 2>err || rc=$?
[ -f "$work/elsewhere/qtr.cfg" ] || fail "no qtr.cfg was made beside the tool"
[ ! -e "$work/cwd/qtr.cfg" ] || fail "a qtr.cfg was made in the current directory"

# No display at all: the dialog cannot open, and says so.
place nodisplay
cd "$work/nodisplay"
rc=0; ./qtr_config 2>err || rc=$?
[ "$rc" -ne 0 ] || fail "no display gave exit status 0"
grep -q 'display' err || fail "no message about the display: $(cat err)"

rc=0; ./qtr_config --bogus 2>err || rc=$?
[ "$rc" -eq 2 ] || fail "an unknown argument gave exit status $rc"

if [ "$failures" -gt 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "qtr_config without a display: passed"
