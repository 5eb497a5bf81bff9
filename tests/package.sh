#!/bin/bash
# Builds the Debian package (packaging/build-deb.sh, in a build folder of its own), checks it with
# lintian, which must find no error and no warning, checks the hardening of the program and what
# the package installs; then starts the installed game in a scratch root, which must find its
# sound files in share/murkdelve and play them.
#   package.sh BUILD_DIR
set -u
source "$(dirname "$0")/../tools/xvfb.sh"
build=$(realpath -m "$1") status=0
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT
"$(dirname "$0")/../packaging/build-deb.sh" "$build" "$work/out" >"$work/build.log" 2>&1 ||
    { tail -40 "$work/build.log"; echo "FAIL: the package was not built"; exit 1; }
deb=$(ls "$work"/out/murkdelve_*.deb)
echo "built: $(basename "$deb")"

# Debian's own checker: no error, no warning (what it says for information is shown too).
root_ok=; ((EUID == 0)) && root_ok=--allow-root
if lintian $root_ok --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1; then
    echo "ok: lintian finds no error and no warning"
else
    echo "FAIL: lintian:"; status=1
fi
sed 's/^/  lintian: /' "$work/lintian.log"

dpkg-deb -x "$deb" "$work/root"
game=$work/root/usr/games/murkdelve
for f in usr/games/murkdelve usr/share/murkdelve/MusicA.wav usr/share/murkdelve/Win.wav \
         usr/share/icons/hicolor/64x64/apps/murkdelve.png usr/share/icons/hicolor/256x256/apps/murkdelve.png \
         usr/share/applications/murkdelve.desktop usr/share/man/man6/murkdelve.6.gz \
         usr/share/doc/murkdelve/copyright usr/share/doc/murkdelve/changelog.Debian.gz; do
    if [[ -s $work/root/$f ]]; then echo "ok: $f"; else echo "FAIL: $f missing"; status=1; fi
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in libsdl2-2.0-0 libsdl2-mixer-2.0-0 fonts-liberation2; do
    [[ $depends == *"$d"* ]] && echo "ok: depends on $d" || { echo "FAIL: no dependency on $d: $depends"; status=1; }
done
[[ $(identify -format '%wx%h' "$work/root/usr/share/icons/hicolor/256x256/apps/murkdelve.png") == 256x256 ]] ||
    { echo "FAIL: the large icon is not 256 x 256"; status=1; }
grep -q '^Exec=murkdelve$' "$work/root/usr/share/applications/murkdelve.desktop" || { echo "FAIL: desktop entry"; status=1; }

# The hardening, read from the program itself: position-independent, relro and bind-now, the
# stack protector and the fortified functions; no debug symbols.
headers=$(readelf -lW "$game") dynamic=$(readelf -dW "$game") symbols=$(readelf --dyn-syms -W "$game")
hardened() { # WHAT CONDITION...
    local what=$1; shift
    if "$@"; then echo "ok: hardening: $what"; else echo "FAIL: hardening: no $what"; status=1; fi
}
hardened PIE grep -q 'FLAGS_1.*PIE' <<<"$dynamic"
hardened relro grep -q GNU_RELRO <<<"$headers"
hardened bind-now grep -qE 'BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic"
hardened "stack protector" grep -q __stack_chk_fail <<<"$symbols"
hardened "fortified functions" grep -qE '__[a-z_]+_chk' <<<"$symbols"
if readelf -SW "$game" | grep -qE '\.debug_|\.symtab'; then echo "FAIL: the program keeps its symbols"; status=1
else echo "ok: the program is stripped"; fi

# The installed program answers on the command line with no display.
version=$(env -u DISPLAY "$game" --version) && [[ $version == "murkdelve "* ]] &&
    echo "ok: the installed game says \"$version\"" || { echo "FAIL: --version: $version"; status=1; }

# The installed game: its music must come out of the sound device (here a file).
start_xvfb 1024x768 || exit 1
HOME=$work/home XDG_DATA_HOME= LOGIN=installed SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/sound.raw \
    "$game" >"$work/game.log" 2>&1 & pid=$!
await_window
sleep 0.5; xdotool key ctrl+n; sleep 2
kill -TERM $pid; wait $pid
loud=$(od -An -v -td2 -w2 "$work/sound.raw" 2>/dev/null | awk '$1 > 1000 || $1 < -1000 {n++} END {print n + 0}')
if ((loud > 1000)); then echo "ok: the installed game plays its music ($loud loud samples)"
else echo "FAIL: the installed game played no music"; cat "$work/game.log"; status=1; fi
exit $status
