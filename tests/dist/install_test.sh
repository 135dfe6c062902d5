#!/usr/bin/env bash
# The game as a player gets it, run as an ordinary user:
#   installed  `cmake --install` into a scratch prefix made read-only: the
#              programs find the installed data, write the player's files
#              under $XDG_DATA_HOME/qtr (or ~/.local/share/qtr) and nothing
#              under the prefix; qtr_config picks the same qtr.cfg.
#   portable   a copy of the run directory: files beside the program.
# As root the runs drop to `nobody`; as anyone else they run as that user.
# usage: install_test.sh BUILD_DIR   (QTR_KEEP=1 keeps the scratch folder for a look)
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/testlib.sh"

work=$(mktemp -d /tmp/qtr-install.XXXXXX)
[ -n "${QTR_KEEP:-}" ] || at_exit "chmod -R u+w '$work' 2>/dev/null; rm -rf '$work'"
chmod 755 "$work"
prefix=$work/prefix
frames=900 # 15 seconds of play: the stage starts, the bots drive and shoot

fail() { echo "FAIL: $*" >&2; exit 1; }

# The leak checker's suppressions must be readable by the user the runs
# drop to: a copy in the scratch folder.
if [[ ${LSAN_OPTIONS:-} =~ suppressions=([^:]+) ]]; then
  cp "${BASH_REMATCH[1]}" "$work/lsan.supp"
  chmod 644 "$work/lsan.supp"
  LSAN_OPTIONS=${LSAN_OPTIONS/suppressions=${BASH_REMATCH[1]}/suppressions=$work/lsan.supp}
fi

if [ "$(id -u)" -eq 0 ]; then
  as_user() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
  user_owns() { chown -R 65534:65534 "$@"; }
else
  as_user() { "$@"; }
  user_owns() { :; }
fi

# run_as_user HOME [XDG_DATA_HOME] -- COMMAND...: a clean environment, as a
# desktop session would give; the sanitizers' settings pass through.
run_as_user() {
  local home=$1 xdg=$2; shift 3
  local env=(HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8)
  [ -n "$xdg" ] && env+=(XDG_DATA_HOME="$xdg")
  [ -n "${ASAN_OPTIONS:-}" ] && env+=(ASAN_OPTIONS="$ASAN_OPTIONS")
  [ -n "${LSAN_OPTIONS:-}" ] && env+=(LSAN_OPTIONS="$LSAN_OPTIONS")
  as_user env -i "${env[@]}" timeout --kill-after=10 "$QTR_CHILD_LIMIT" "$@"
}

listing() { (cd "$1" && find . -printf '%p %s %m %T@\n' | sort); }

play_stage() { # home xdg program_dir log
  local status=0
  run_as_user "$1" "$2" -- "$3/qtr_headless" --bot 12 --stage s/st11.lua --no-render --frames $frames >"$4" 2>&1 ||
    status=$?
  [ "$status" -eq 0 ] || { cat "$4" >&2; fail "qtr_headless in $3 ended with status $status"; }
}

expect_player_files() { # folder data_folder
  local f
  for f in qtr.cfg rank.dat AppLog.txt; do
    [ -f "$1/$f" ] || fail "no $f in $1: $(ls -A "$1" 2>&1 | tr '\n' ' ')"
  done
  [ "$(stat -c %s "$1/qtr.cfg")" -eq 32 ] || fail "$1/qtr.cfg is not 32 bytes"
  [ "$(stat -c %s "$1/rank.dat")" -eq 1394 ] || fail "$1/rank.dat is not 1394 bytes"
  grep -qxF "data folder: $2, save folder: $1" "$1/AppLog.txt" ||
    fail "AppLog.txt does not name the folders: $(head -3 "$1/AppLog.txt")"
  grep -q "Entering Mainloop" "$1/AppLog.txt" || fail "the game did not reach its loop"
}

# ---- installed, read-only -------------------------------------------------
cmake --install "$build" --prefix "$prefix" >/dev/null
bin=$prefix/games
data=$prefix/share/games/qtr
share=$prefix/share
for f in "$bin/qtr" "$bin/qtr_headless" "$data/s/st11.lua" "$share/applications/org.qtr.VeilmoorCogsaga.desktop" \
  "$share/metainfo/org.qtr.VeilmoorCogsaga.metainfo.xml" "$share/man/man6/qtr.6.gz" \
  "$share/man/man6/qtr_headless.6.gz" "$share/doc/qtr/copyright"; do
  [ -e "$f" ] || fail "not installed: $f"
done
# The icon at each size, when the build made art.
if [ -d "$build/tools/icons" ]; then
  for n in 48 64 128 256 512; do
    icon=$share/icons/hicolor/${n}x$n/apps/qtr.png
    file "$icon" | grep -q "PNG image data, $n x $n," || fail "no ${n}px icon: $icon"
  done
fi
chmod -R a-w "$prefix"
before=$(listing "$prefix")

home=$work/home
mkdir -p "$home"
user_owns "$home"
xdg=$home/xdg
# The dialog has no display here, but it settles its folder and creates the
# missing qtr.cfg with its own defaults (16-bit colour) before it needs one.
if [ -x "$bin/qtr_config" ]; then
  run_as_user "$home" "$xdg" -- "$bin/qtr_config" >"$work/config.log" 2>&1 || true
  [ -f "$xdg/qtr/qtr.cfg" ] || { cat "$work/config.log" >&2; fail "qtr_config made no $xdg/qtr/qtr.cfg"; }
  [ "$(od -An -tu1 -j3 -N1 "$xdg/qtr/qtr.cfg" | tr -d ' ')" = 0 ] || fail "qtr.cfg is not the dialog's"
fi
play_stage "$home" "$xdg" "$bin" "$work/installed.log"
expect_player_files "$xdg/qtr" "$data"
[ "$(od -An -tu1 -j3 -N1 "$xdg/qtr/qtr.cfg" | tr -d ' ')" = 0 ] || fail "the game did not read the dialog's qtr.cfg"

# Without XDG_DATA_HOME the files go to ~/.local/share/qtr.
play_stage "$home" "" "$bin" "$work/installed2.log"
expect_player_files "$home/.local/share/qtr" "$data"

after=$(listing "$prefix")
[ "$before" = "$after" ] || { diff <(echo "$before") <(echo "$after") >&2; fail "the run changed the installed tree"; }

# ---- portable copy ---------------------------------------------------------
portable=$work/portable
mkdir -p "$portable"
cp "$build/qtr_headless" "$portable/"
for d in s img sfx bgm; do [ -d "$build/$d" ] && cp -r "$build/$d" "$portable/"; done
user_owns "$portable"
home2=$work/home2
mkdir -p "$home2"
user_owns "$home2"
play_stage "$home2" "$home2/xdg" "$portable" "$work/portable.log"
expect_player_files "$portable" "$portable"
# Libraries may keep caches in a home; the game's own files must not be there.
for f in "$home2/xdg/qtr" "$home2/.local/share/qtr"; do
  [ ! -e "$f" ] || fail "the portable copy wrote into the home folder: $(find "$f")"
done

echo "install test: installed (read-only, XDG_DATA_HOME and ~/.local/share) and portable runs passed"
