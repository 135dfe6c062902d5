#!/usr/bin/env bash
# The desktop entries and the AppStream metainfo pass the validators that
# menus and software centres use.
# usage: validate_test.sh DIST_SOURCE_DIR DIST_BUILD_DIR
set -euo pipefail
src=$1 built=$2
status=0
for entry in "$src"/*.desktop; do
  desktop-file-validate "$entry" || { echo "FAIL: $entry" >&2; status=1; }
done
for meta in "$built"/*.metainfo.xml; do
  appstreamcli validate --no-net --explain "$meta" || { echo "FAIL: $meta" >&2; status=1; }
done
[ "$status" -eq 0 ] && echo "desktop entries and metainfo valid"
exit $status
