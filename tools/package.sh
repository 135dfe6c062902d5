#!/usr/bin/env bash
# Build the Debian package and judge it with the distribution's tools.
#   bash tools/package.sh [BUILD_DIR]   (default build-package)
# A build of its own (release, with music unless QTR_MUSIC=OFF is in the
# environment), then cpack -G DEB, then lintian, desktop-file-validate and
# appstreamcli on the result. Prints the package's path last; exits non-zero
# when a check fails. lintian's warnings are printed and do not fail it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
build=${1:-build-package}
music=${QTR_MUSIC:-ON}

# Debian's hardening flags, as a package built by its own tools gets.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
export CFLAGS="$CPPFLAGS $CFLAGS" CXXFLAGS="$CPPFLAGS $CXXFLAGS" # CMake reads no CPPFLAGS
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DQTR_MUSIC="$music" -DQTR_TESTS=OFF -DQTR_BENCH=OFF >/dev/null
cmake --build "$build"
rm -f "$build"/qtr_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/qtr_*_amd64.deb)
echo "built $deb"
dpkg-deb -f "$deb" Package Version Architecture Depends Installed-Size

status=0
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
for entry in "$unpacked"/usr/share/applications/*.desktop; do
  desktop-file-validate "$entry" || status=1
done
for meta in "$unpacked"/usr/share/metainfo/*.xml; do
  appstreamcli validate --no-net "$meta" || status=1
done
# Errors fail the package; the warnings kept are listed in the README.
lintian --fail-on error --tag-display-limit 0 "$deb" || status=1
[ "$status" -eq 0 ] && echo "package checks passed: $deb" || echo "package checks FAILED: $deb" >&2
exit $status
