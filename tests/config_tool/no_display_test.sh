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

# qtr.cfg exists but cannot be read.
mkdir -p "$work/unreadable/qtr.cfg"
cd "$work/unreadable"
rc=0; "$tool" 2>err || rc=$?
[ "$rc" -ne 0 ] || fail "an unreadable qtr.cfg gave exit status 0"
grep -q 'qtr.cfg' err || fail "no message naming qtr.cfg: $(cat err)"
[ "$(ls -A)" = "$(printf 'err\nqtr.cfg')" ] || fail "something was left behind: $(ls -A)"

# No display at all: the dialog cannot open, and says so.
mkdir -p "$work/nodisplay"
cd "$work/nodisplay"
rc=0; "$tool" 2>err || rc=$?
[ "$rc" -ne 0 ] || fail "no display gave exit status 0"
grep -q 'display' err || fail "no message about the display: $(cat err)"

rc=0; "$tool" --bogus 2>err || rc=$?
[ "$rc" -eq 2 ] || fail "an unknown argument gave exit status $rc"

if [ "$failures" -gt 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "qtr_config without a display: passed"
