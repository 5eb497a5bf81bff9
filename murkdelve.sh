#!/bin/bash
# Sets up a Debian 12 machine for Murkdelve, builds it, then plays or tests it.
#   ./murkdelve.sh play   install what is missing, build, start the game
#   ./murkdelve.sh test   install what is missing, build, run every test (also a sanitizer build and,
#                         even when those fail, the browser build's tests in Chromium)
#   ./murkdelve.sh web    the same set-up, then build the browser build and serve it on 127.0.0.1
# A second run skips what is already installed and built.
set -euo pipefail
cd "$(dirname "$0")"
mode=${1:-play}

packages=(g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
          libfontconfig-dev fonts-liberation2 libgtest-dev libbenchmark-dev xvfb xdotool imagemagick dpkg-dev)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=; ((EUID == 0)) || sudo=sudo
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

build() { # DIR CMAKE-OPTIONS...
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@" >/dev/null
    cmake --build "$dir"
}

case $mode in
play)
    build build -DCMAKE_BUILD_TYPE=Release
    exec ./build/murkdelve
    ;;
test)
    linux=0
    build build -DCMAKE_BUILD_TYPE=Release && (cd build && ctest --output-on-failure -j2) &&
        build build-asan -DMD_SANITIZE=ON -DMD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug &&
        (export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
            LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
            UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 && cd build-asan && ctest --output-on-failure -j2) ||
        linux=1
    # The browser build, in Chromium: run also when the Linux halves failed.
    web=0
    DESKTOP_BUILD=$PWD/build web/web.sh test || web=1
    ((linux == 0)) || echo "murkdelve.sh: the Linux tests failed" >&2
    ((web == 0)) || echo "murkdelve.sh: the browser tests failed" >&2
    exit $((linux | web))
    ;;
web)
    exec web/web.sh serve
    ;;
*)
    echo "usage: $0 play|test|web" >&2
    exit 2
    ;;
esac
