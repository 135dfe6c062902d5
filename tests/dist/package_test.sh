#!/usr/bin/env bash
# The Debian package made from this build: named qtr_<version>_amd64.deb,
# its library dependencies computed and the fonts listed, and no lintian
# error. (tools/package.sh makes the release package the same way.)
# usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/qtr-package.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
deb=$work/qtr_${version}_amd64.deb
[ -f "$deb" ] || fail "no $deb: $(ls "$work")"
depends=$(dpkg-deb -f "$deb" Depends)
for want in libsdl2-2.0-0 libluajit fonts-ipafont-gothic libc6; do
  [[ $depends == *"$want"* ]] || fail "Depends lacks $want: $depends"
done
dpkg-deb -c "$deb" | grep "usr/games/qtr_headless$" >/dev/null || fail "no usr/games/qtr_headless in the package"
status=0
lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || status=$?
grep -v "root privileges" "$work/lintian.log" || true
[ "$status" -eq 0 ] || fail "lintian found errors"
echo "package test: $(basename "$deb") passed lintian"
