#!/bin/bash
# Sets up a Debian 12 machine for Murkdelve, builds it, then plays or tests it.
#   ./murkdelve.sh play      install what is missing, build, start the game
#   ./murkdelve.sh test      install what is missing, build, run every test; then all of it again in
#                            a sanitizer build, then the Windows build under Wine, then the browser
#                            build in Chromium, each also when an earlier one failed. The status is
#                            not 0 when any of them failed.
#   ./murkdelve.sh windows   install what is missing, cross-build the game for 64-bit Windows, and
#                            leave its zip and its installer in dist/
#   ./murkdelve.sh web       install what is missing, build the browser build and serve it on
#                            127.0.0.1
# A second run skips what is already installed and built.
set -euo pipefail
cd "$(dirname "$0")"
mode=${1:-play}
case $mode in
play | test | windows | web) ;;
*)
    echo "usage: $0 play|test|windows|web" >&2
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
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@" >/dev/null && cmake --build "$dir"
}

# The Windows build: cross-built with mingw-w64 into build-windows/ against the SDL libraries that
# tools/ports/sdl.sh builds once from Debian's sources into a cache outside the checkout (it
# installs mingw-w64 and Wine); its programs run under Wine (tools/ports/wine.sh). Leaves
# dist/Murkdelve-VERSION-win64.zip and dist/Murkdelve-VERSION-setup.exe (nsis).
build_windows() {
    local p prefix cached fresh=() missing=() as_root=()
    for p in nsis zip; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
    done
    if ((${#missing[@]})); then
        ((EUID == 0)) || as_root=(sudo)
        "${as_root[@]}" apt-get update -q
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y -q --no-install-recommends "${missing[@]}"
    fi
    prefix=$(tools/ports/sdl.sh windows | tail -1) || return 1
    # A new cache of the libraries: nothing the last configuration found there is taken for found.
    cached=$(sed -n 's/^CMAKE_FIND_ROOT_PATH:[A-Z]*=//p' build-windows/CMakeCache.txt 2>/dev/null || true)
    [[ -z $cached || $cached == "$prefix" ]] || fresh=(--fresh)
    build build-windows "${fresh[@]}" -DCMAKE_BUILD_TYPE=Release -DMD_BENCH=OFF \
        -DCMAKE_TOOLCHAIN_FILE=tools/ports/mingw-w64-x86_64.cmake -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/tools/ports/wine.sh" &&
        packaging/windows/make-dist.sh build-windows dist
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
    (
        export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
        export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
        export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
        build build-asan -DMD_SANITIZE=ON -DMD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug &&
            cd build-asan && ctest --output-on-failure -j2
    ) || failed+=("the sanitizer build")
    # The Windows build and its tests under Wine, its installer's too, whatever the Linux halves did.
    { build_windows && (cd build-windows && ctest --output-on-failure -j2); } ||
        failed+=("the Windows build under Wine")
    # The browser build, in Chromium, whatever the others did.
    DESKTOP_BUILD=$PWD/build web/web.sh test || failed+=("the browser build in Chromium")
    if ((${#failed[@]})); then
        printf 'murkdelve.sh: the build or its tests failed: %s\n' "${failed[@]}" >&2
        exit 1
    fi
    echo "murkdelve.sh: every test passed: Release, sanitizers, Windows under Wine, the browser"
    ;;
windows)
    build_windows
    ;;
web)
    exec web/web.sh serve
    ;;
*)
    echo "usage: $0 play|test|windows|web" >&2
    exit 2
    ;;
esac
