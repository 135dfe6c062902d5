#!/usr/bin/env bash
# Build the Debian package and judge it with the distribution's tools.
#   bash tools/package.sh [BUILD_DIR]   (default build-package)
# A build of its own (release, with music unless QTR_MUSIC=OFF is in the
# environment), then cpack -G DEB, then lintian, desktop-file-validate and
# appstreamcli on the result. Also writes the screenshots the metainfo names
# into BUILD_DIR/screenshots/. Prints the package's path last; exits non-zero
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
build=$(cd "$build" && pwd)
cmake --build "$build"
rm -f "$build"/qtr_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/qtr_*_amd64.deb)
echo "built $deb"
dpkg-deb -f "$deb" Package Version Architecture Depends Installed-Size

status=0
unpacked=$(mktemp -d)
scratch=$(mktemp -d)
trap 'rm -rf "$unpacked" "$scratch"' EXIT

# The screenshots the metainfo names, for publishing at QTR_SCREENSHOT_URL:
# the title, and both bots in the first stage.
mkdir -p "$build/screenshots"
for d in s img sfx bgm; do [ -d "$build/$d" ] && ln -s "$build/$d" "$scratch/$d"; done
"$build/qtr_headless" --dir "$scratch" --frames 1100 --screenshot "1100:$build/screenshots/title.png" >/dev/null
"$build/qtr_headless" --dir "$scratch" --stage s/st11.lua --players 12 --bot 12 --frames 1500 \
  --screenshot "1500:$build/screenshots/stage11.png" >/dev/null
echo "screenshots for the metainfo: $build/screenshots/"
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
