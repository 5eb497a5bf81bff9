#!/bin/bash
# Builds tools/ports/smoke against an SDL prefix made by tools/ports/sdl.sh and runs it: under node
# for the browser build, under Wine for Windows. Succeeds when the program says "ok".
#   tools/ports/smoke.sh web|windows PREFIX [BUILD-FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[[ $# -ge 2 && ($1 == web || $1 == windows) ]] || {
    echo "usage: $0 web|windows PREFIX [BUILD-FOLDER]" >&2
    exit 2
}
target=$1 prefix=$2 build=${3:-}
[[ -d $prefix ]] || {
    echo "smoke.sh: no prefix $prefix" >&2
    exit 1
}
if [[ -n $build ]]; then
    mkdir -p "$build"
else
    build=$(mktemp -d)
    trap 'rm -rf "$build"' EXIT
fi

configure=(cmake -S "$here/smoke" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_FIND_ROOT_PATH="$prefix"
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
case $target in
web)
    export NODE_PATH=/usr/share/nodejs
    configure=(emcmake "${configure[@]}")
    # Node's own fetch takes the .wasm file's path for an address in this emscripten's loader.
    run=(node --no-experimental-fetch smoke.js)
    ;;
windows)
    configure+=(-DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64-x86_64.cmake")
    export WINEDEBUG=-all
    # A new Wine prefix takes a while to make: make it before the program runs.
    [[ -f ${WINEPREFIX:-$HOME/.wine}/system.reg ]] || wineboot --init >/dev/null 2>&1
    run=(wine smoke.exe)
    ;;
esac
"${configure[@]}" >"$build/configure.log" 2>&1 || {
    cat "$build/configure.log" >&2
    echo "smoke.sh: configuring against $prefix failed" >&2
    exit 1
}
cmake --build "$build" -j2 >"$build/build.log" 2>&1 || {
    cat "$build/build.log" >&2
    echo "smoke.sh: building against $prefix failed" >&2
    exit 1
}
status=0
out=$(cd "$build" && "${run[@]}" 2>&1) || status=$?
echo "$out"
[[ $status == 0 && $out == *": ok"* ]] || {
    echo "smoke.sh: the program failed (${run[*]}, status $status)" >&2
    exit 1
}
