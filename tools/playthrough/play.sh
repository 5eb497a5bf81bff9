#!/bin/bash
# Plays a planned route in the real game on a private Xvfb display, as a demo the game plays
# itself (so no key arrives late), with snapshots of the window at the moments SHOTS names.
#   [PROGRESS=N] play.sh BUILD_DIR PLAN.json SHOTS OUTDIR
# SHOTS is a JSON object {"name": ms from the New Game click}. PROGRESS gives the player a progress
# file with the highest level N. The route ends at the level select when the player may open it.
set -u
build=$(realpath "$1") plan=$(realpath "$2") shots=$3 out=$(realpath -m "$4")
mkdir -p "$out"
folder=$(mktemp -d)
cp "$build"/murkdelve "$build"/*.wav "$folder"/
[[ -n ${PROGRESS:-} ]] && printf ' %s \r\n' "$PROGRESS" >"$folder/Murkdelve-PLAYER.txt"
shotsfile=$(mktemp); [[ -f $shots ]] && cp "$shots" "$shotsfile" || echo "$shots" >"$shotsfile"
python3 "$(dirname "$0")/plan_to_demo.py" "$plan" "$folder/route.txt" --shots "$shotsfile" --outdir "$out" \
    --after "click lblLoad"
length=$(awk '$1 == "wait" {t += $2} END {print int(t / 1000) + 3}' "$folder/route.txt")
source "$(dirname "$0")/../xvfb.sh"
start_xvfb || exit 1
trap 'stop_xvfb; rm -f "$shotsfile"; rm -rf "$folder"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
(cd "$folder" && LOGIN=player MURKDELVE_DEMO="$folder/route.txt" exec ./murkdelve) >"$out/game.log" 2>&1 & game=$!
sleep "$length"
kill -TERM "$game" 2>/dev/null; wait "$game"
echo "progress file: $(od -An -c "$folder/Murkdelve-PLAYER.txt" 2>/dev/null)"
ls "$out"
