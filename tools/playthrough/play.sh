#!/bin/bash
# Plays a planned route in the real game on a private Xvfb display and keeps screenshots.
#   [PROGRESS=N] play.sh BUILD_DIR PLAN.json SHOTS OUTDIR [OFFSET_MS]
# PROGRESS gives the player a progress file with the highest level N.
set -u
build=$1 plan=$2 shots=$3 out=$4 offset=${5:-0}
displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 & xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -f "$displayfile"' EXIT
for _ in $(seq 200); do [[ -s $displayfile ]] && break; sleep 0.05; done
export DISPLAY=:$(head -1 "$displayfile") SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} SDL_VIDEODRIVER=x11
mkdir -p "$out"
folder=$(mktemp -d)
cp "$build"/murkdelve "$build"/*.wav "$folder"/
[[ -n ${PROGRESS:-} ]] && printf ' %s \r\n' "$PROGRESS" >"$folder/Murkdelve-PLAYER.txt"
LOGIN=player "$folder/murkdelve" >"$out/game.log" 2>&1 & game=$!
python3 "$(dirname "$0")/replay.py" "$plan" "$shots" "$out" "$offset"
kill "$game" 2>/dev/null; wait "$game"
echo "progress file: $(od -An -c "$folder/Murkdelve-PLAYER.txt" 2>/dev/null)"
rm -rf "$folder"
