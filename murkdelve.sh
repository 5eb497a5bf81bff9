#!/bin/bash
# Sets up a Debian 12 machine for Murkdelve, builds it, then plays or tests it.
#   ./murkdelve.sh play   install what is missing, build, start the game
#   ./murkdelve.sh test   install what is missing, build, run every test; then all of it again in a
#                         sanitizer build, also when the first half failed. The status is not 0 when
#                         either half failed.
# A second run skips what is already installed and built.
set -euo pipefail
cd "$(dirname "$0")"
mode=${1:-play}
case $mode in
play | test) ;;
*)
    echo "usage: $0 play|test" >&2
    exit 2
    ;;
esac

# Everything the build and the tests use; file and dpkg-dev are CPack's, lintian the package test's.
packages=(g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
          libfontconfig-dev fonts-liberation2 libgtest-dev libbenchmark-dev xvfb xdotool imagemagick dpkg-dev
          binutils file lintian)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
if ((${#missing[@]})); then
    if ((EUID == 0)); then
        as_root=()
    elif command -v sudo >/dev/null; then
        as_root=(sudo)
    else
        echo "murkdelve.sh: installing the missing packages needs root, and there is no sudo here; as root, run \"apt-get install ${missing[*]}\", then run $0 $mode again." >&2
        exit 1
    fi
    # sudo clears the environment: apt gets its setting through env.
    "${as_root[@]}" apt-get update -q
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

build() { # DIR CMAKE-OPTIONS...
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@" >/dev/null && cmake --build "$dir"
}

case $mode in
play)
    build build -DCMAKE_BUILD_TYPE=Release
    exec ./build/murkdelve
    ;;
test)
    failed=()
    { build build -DCMAKE_BUILD_TYPE=Release && (cd build && ctest --output-on-failure -j2); } ||
        failed+=("the Release build")
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
    export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    { build build-asan -DMD_SANITIZE=ON -DMD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug &&
        (cd build-asan && ctest --output-on-failure -j2); } || failed+=("the sanitizer build")
    if ((${#failed[@]})); then
        printf 'murkdelve.sh: the build or its tests failed: %s\n' "${failed[@]}" >&2
        exit 1
    fi
    echo "murkdelve.sh: every test passed, in the Release build and in the sanitizer build"
    ;;
esac
