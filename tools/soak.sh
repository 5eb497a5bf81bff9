#!/bin/bash
# Soak: the real game on a private Xvfb display, on level 3, with scripted keys for SECONDS;
# resident memory is sampled every minute, and at the end the game is asked to close.
#   tools/soak.sh GAME SECONDS [OUTDIR]
# With a sanitizer build, LeakSanitizer's report (if any) is in OUTDIR/game.log.
set -u
game=$1 seconds=$2 out=${3:-/tmp/murkdelve-soak}
mkdir -p "$out"
source "$(dirname "$0")/xvfb.sh"
start_xvfb || exit 1
trap stop_xvfb EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
folder=$(mktemp -d)
cp "$game" "$(dirname "$game")"/*.wav "$folder"/
printf ' 5 \r\n' >"$folder/Murkdelve-SOAK.txt"
(cd "$folder" && LOGIN=soak exec "./$(basename "$game")") >"$out/game.log" 2>&1 & pid=$!
sleep 3
rss() { awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null; }
enter() { xdotool key ctrl+l; sleep 0.5; xdotool type 3; xdotool key Return; sleep 1; }
enter
start=$(date +%s) next=$start
: >"$out/rss.txt"
moves=(Right Left Right space s w Right Left)
while (( $(date +%s) - start < seconds )); do
    kill -0 $pid 2>/dev/null || { echo "FAIL: the game ended during the soak"; exit 1; }
    key=${moves[RANDOM % ${#moves[@]}]}
    xdotool keydown "$key"; sleep 0.$((RANDOM % 9 + 1)); xdotool keyup "$key"
    (( RANDOM % 40 == 0 )) && { xdotool key Escape; sleep 0.5; xdotool key y; }
    # Back to level 3 after a game over.
    (( RANDOM % 20 == 0 )) && enter
    now=$(date +%s)
    if (( now >= next )); then echo "$((now - start)) $(rss)" >>"$out/rss.txt"; next=$((now + 60)); fi
done
echo "$(( $(date +%s) - start )) $(rss)" >>"$out/rss.txt"
kill -TERM $pid; wait $pid; rc=$?
rm -rf "$folder"
first=$(awk 'NR==6 {print $2}' "$out/rss.txt"); last=$(tail -1 "$out/rss.txt" | awk '{print $2}')
echo "resident memory: ${first:-?} kB after five minutes, $last kB at the end; exit status $rc"
