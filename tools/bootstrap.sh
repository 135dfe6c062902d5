#!/usr/bin/env bash
# Set up a Debian 12 machine for qtr, build it, then run the game or the tests.
#   bash tools/bootstrap.sh run    install, build, start the game
#   bash tools/bootstrap.sh test   install, build, run the whole test suite
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
what=${1:-run}

install_packages() {
  local want=() pkg
  while read -r pkg; do
    pkg=${pkg%%#*}; pkg=${pkg//[[:space:]]/}
    [ -n "$pkg" ] || continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || want+=("$pkg")
  done < tools/debian-packages.txt
  if [ ${#want[@]} -gt 0 ]; then
    echo "installing: ${want[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${want[@]}"
  fi
}

configure_build() { # dir, extra cmake args...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir"
}

install_packages
case "$what" in
  run)
    # With music, also when a test run configured build/ without it.
    configure_build build -DQTR_MUSIC=ON
    cd build && exec ./qtr
    ;;
  test)
    jobs=$(nproc)
    status=0
    # The full build, with generated data, then its tests.
    configure_build build -DQTR_MUSIC=OFF
    ctest --test-dir build --output-on-failure -j "$jobs" || status=1
    # The same tests under AddressSanitizer and UndefinedBehaviorSanitizer,
    # also when the first half failed, so one run shows every failure.
    configure_build build-asan -DQTR_SANITIZE=ON -DQTR_MUSIC=OFF -DQTR_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
    # Leaks are reported; tools/lsan.supp lists what the system libraries
    # keep by design.
    ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$here/tools/lsan.supp:print_suppressions=0" \
      ctest --test-dir build-asan --output-on-failure -j "$jobs" || status=1
    exit $status
    ;;
  *)
    echo "usage: $0 run|test" >&2; exit 2 ;;
esac
