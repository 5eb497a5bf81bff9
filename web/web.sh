#!/bin/bash
# The browser build: installs what it needs (emscripten, Chromium, node and npm, fonttools), builds
# the SDL libraries once into a cache (tools/ports/sdl.sh web), the game with emcmake into
# build-web/ and its site into build-web/site/; then serves the site or tests it in Chromium.
#   web/web.sh build   build only
#   web/web.sh serve   build, then serve build-web/site on 127.0.0.1:${MURKDELVE_PORT:-8000}
#   web/web.sh test    build, then the browser tests (web/tests, headless Chromium); DESKTOP_BUILD
#                      names the desktop build whose sound files and runner they compare with
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-build}

packages=(emscripten chromium fonttools)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
if ((${#missing[@]})); then
    as_root=()
    ((EUID == 0)) || as_root=(sudo)
    # sudo clears the environment: apt gets its setting through env.
    "${as_root[@]}" apt-get update -q
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        -o DPkg::Lock::Timeout=300 "${missing[@]}"
fi

prefix=$(tools/ports/sdl.sh web | tail -1)
export NODE_PATH=/usr/share/nodejs # where emcc finds Debian's node modules
# A build made against another prefix (the libraries' versions or recipe changed) remembers where
# that one's packages were: it is configured afresh.
if [[ -f build-web/CMakeCache.txt ]]; then
    cached=$(sed -n 's/^CMAKE_FIND_ROOT_PATH:[A-Z]*=//p' build-web/CMakeCache.txt)
    [[ $cached == "$prefix" ]] || rm -f build-web/CMakeCache.txt
fi
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build-web -j2

case $mode in
build) ;;
serve)
    exec node web/serve.js build-web/site "${MURKDELVE_PORT:-8000}"
    ;;
test)
    cd web
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
    exec node --test tests/
    ;;
*)
    echo "usage: $0 build|serve|test" >&2
    exit 2
    ;;
esac
