#!/bin/bash
# A demo played in the real window is the same game as the demo played headless: the window,
# recording while it plays, writes the same events at the same virtual times, and both end alike.
#   demo_window.sh GAME SIM DEMO
set -u
game=$1 sim=$2 demo=$3 status=0
work=$(mktemp -d)
source "$(dirname "$0")/../tools/xvfb.sh"
start_xvfb || exit 1
trap 'stop_xvfb; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
cp "$game" "$(dirname "$sim")"/*.wav "$work"/
# Its length in virtual time, and a second more.
length=$(awk '$1 == "wait" {t += $2} END {print int(t / 1000) + 2}' "$demo")
(cd "$work" && MURKDELVE_DEMO="$demo" MURKDELVE_RECORD="$work/again.txt" LOGIN= NWUSERNAME= USERNAME= LOGNAME= USER= exec "./$(basename "$game")" \
    >"$work/game.log" 2>&1) & pid=$!
sleep "$length"
kill -TERM $pid; wait $pid
events() { grep -v '^#' "$1" | grep -v '^print' | sed '$ { /^wait/d }'; }
# The recording ends with the wait until the window closed, which the demo cannot know.
if diff <(events "$demo" | sed '$ { /^wait/d }') <(events "$work/again.txt" | sed '$ { /^wait/d }') >"$work/diff"; then
    echo "ok: the window played the demo's $(events "$demo" | grep -vc '^wait') events at their times"
else
    echo "FAIL: the window played the demo differently:"; cat "$work/diff"; status=1
fi
headless() { (cd "$work" && "$sim" --dir "$work" "$1" | grep -v '^timedemo'); }
if [[ $(headless "$demo") == "$(headless "$work/again.txt")" ]]; then echo "ok: both end alike: $(headless "$demo" | tr '\n' ' ')"
else echo "FAIL: the outcomes differ: $(headless "$demo" | tr "\n" " ") against $(headless "$work/again.txt" | tr "\n" " ")"; status=1; fi
grep -i "demo line" "$work/game.log" && status=1
exit $status
