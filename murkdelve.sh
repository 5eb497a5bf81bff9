#!/bin/bash
# Sets up a Debian 12 machine for Murkdelve, builds it, then plays or tests it.
#   ./murkdelve.sh play   install what is missing, build, start the game
#   ./murkdelve.sh test   install what is missing, build, run every test (also a sanitizer build)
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
    build build -DCMAKE_BUILD_TYPE=Release
    (cd build && ctest --output-on-failure -j2)
    build build-asan -DMD_SANITIZE=ON -DMD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
    export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    (cd build-asan && ctest --output-on-failure -j2)
    ;;
*)
    echo "usage: $0 play|test" >&2
    exit 2
    ;;
esac
