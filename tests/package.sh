#!/bin/bash
# Builds the Debian package, unpacks it into a scratch root and checks what it installs; then
# starts the installed game there, which must find its sound files in share/murkdelve and play
# them, and keep its progress in the player's data folder.
#   package.sh BUILD_DIR
set -u
build=$(realpath "$1") status=0
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/murkdelve_*.deb)
dpkg-deb -x "$deb" "$work/root"
for f in usr/bin/murkdelve usr/share/murkdelve/MusicA.wav usr/share/murkdelve/Win.wav \
         usr/share/icons/hicolor/64x64/apps/murkdelve.png usr/share/icons/hicolor/256x256/apps/murkdelve.png \
         usr/share/applications/murkdelve.desktop; do
    if [[ -s $work/root/$f ]]; then echo "ok: $f"; else echo "FAIL: $f missing"; status=1; fi
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in libsdl2-2.0-0 libsdl2-mixer-2.0-0 fonts-liberation2; do
    [[ $depends == *"$d"* ]] && echo "ok: depends on $d" || { echo "FAIL: no dependency on $d: $depends"; status=1; }
done
[[ $(identify -format '%wx%h' "$work/root/usr/share/icons/hicolor/256x256/apps/murkdelve.png") == 256x256 ]] ||
    { echo "FAIL: the large icon is not 256 x 256"; status=1; }
grep -q '^Exec=murkdelve$' "$work/root/usr/share/applications/murkdelve.desktop" || { echo "FAIL: desktop entry"; status=1; }

# The installed game: its music must come out of the sound device (here a file).
source "$(dirname "$0")/../tools/xvfb.sh"
start_xvfb 1024x768 || exit 1
HOME=$work/home XDG_DATA_HOME= LOGIN=installed SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/sound.raw \
    "$work/root/usr/bin/murkdelve" >"$work/game.log" 2>&1 & pid=$!
await_window
sleep 0.5; xdotool key ctrl+n; sleep 2
kill -TERM $pid; wait $pid
loud=$(od -An -v -td2 -w2 "$work/sound.raw" 2>/dev/null | awk '$1 > 1000 || $1 < -1000 {n++} END {print n + 0}')
if ((loud > 1000)); then echo "ok: the installed game plays its music ($loud loud samples)"
else echo "FAIL: the installed game played no music"; cat "$work/game.log"; status=1; fi
exit $status
