#!/usr/bin/env bash
# Usage: screenshot_test.sh QTR_CONFIG OUTDIR
# Under a private Xvfb, opens the dialog in an empty directory with its
# hidden screenshot option and checks the pictures of both pages and of the
# four tooltips: right size, not blank, the two pages different. The PNGs
# stay in OUTDIR to be looked at.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY_READY:-}" ]; then
  DISPLAY_READY=1 exec bash "$here/../support/run_with_xvfb.sh" bash "$0" "$@"
fi
tool=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A copy of the tool in the empty directory: it works in its own folder.
cp "$tool" "$work/qtr_config"
cd "$work"
XDG_CONFIG_HOME="$work/config" timeout --kill-after=10 600 "$work/qtr_config" --screenshot-pages "$out"

fail() { echo "FAIL: $*" >&2; exit 1; }
for name in page1 page2 tooltip1 tooltip2 tooltip3 tooltip4; do
  png="$out/$name.png"
  [ -s "$png" ] || fail "$name.png missing"
  read -r w h colours < <(identify -format '%w %h %k\n' "$png")
  case $name in
    page*) [ "$w" -eq 409 ] && [ "$h" -eq 313 ] || fail "$name.png is ${w}x$h, not the 409x313 dialog" ;;
  esac
  [ "$colours" -ge 8 ] || fail "$name.png looks blank ($colours colours)"
done
diff=$(compare -metric AE "$out/page1.png" "$out/page2.png" null: 2>&1 || true)
[ "${diff%% *}" != 0 ] || fail "the two pages look the same"
cmp -s "$work/qtr.cfg" <(printf '\0\0\0\0\x55\x64\1\2\3\1\2\3'; head -c 20 /dev/zero) \
  || fail "qtr.cfg is not the tool's defaults"
echo "screenshots in $out"
