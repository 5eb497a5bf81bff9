#!/bin/bash
# Demos in the real window that go wrong: a demo line the runner refuses stops the demo with the
# runner's own message and leaves the game to the player; a recording that cannot be written is
# said once, and the game plays on.
#   demo_faults.sh GAME SIM SHOTS_DIR
set -u
game=$1 sim=$2 shots=$3
mkdir -p "$shots"
source "$(dirname "$0")/../tools/xvfb.sh"
start_xvfb || exit 1
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy LOGIN=demofaults
cp "$game" "$(dirname "$game")"/*.wav "$work"/
status=0
await() { # NAME X Y EXPECTED: screenshots until the pixel shows it
    local got
    for _ in $(seq 40); do
        import -window root "$shots/$1.png"
        got=$(pixel "$shots/$1.png" "$2" "$3")
        [[ $got == "$4" ]] && { echo "ok: $1 at $2,$3 is $got"; return 0; }
        sleep 0.25
    done
    echo "FAIL: $1 at $2,$3 is $got, expected $4"; status=1; return 1
}
close() { # PID
    kill -TERM "$1"
    for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$1" 2>/dev/null && { echo "FAIL: the game did not close"; kill -KILL "$1"; status=1; }
    wait "$1" || { echo "FAIL: the game ended with status $?"; status=1; }
}

# A demo that starts level 1, then asks for a wait of 34 years.
printf 'wait 300\nkeydown N 2\nkeyup N 2\nwait 200\nwait 1099511627776\nkeydown Esc\n' >"$work/bad.txt"
runner=$(cd "$work" && "$sim" --dir "$work" bad.txt 2>&1)
(cd "$work" && MURKDELVE_DEMO=bad.txt exec ./murkdelve) >"$shots/bad-demo.log" 2>&1 & pid=$!
await_window
await demo-level1 $((128 + 100)) $((128 + 500)) "128,64,0"
for _ in $(seq 30); do grep -q . "$shots/bad-demo.log" && break; sleep 0.1; done
said=$(cat "$shots/bad-demo.log")
if [[ $said == "murkdelve: demo $runner" ]]; then echo "ok: the window says as the runner does: $said"
else echo "FAIL: the window says \"$said\", the runner \"$runner\""; status=1; fi
# The demo has stopped; the player's Esc pauses the level.
xdotool key Escape
await demo-then-player-paused 460 540 "192,192,192"
close $pid

# A recording to a full disk.
(cd "$work" && MURKDELVE_RECORD=/dev/full exec ./murkdelve) >"$shots/full-disk.log" 2>&1 & pid=$!
await_window
sleep 0.5
xdotool key ctrl+n
await full-disk-level1 $((128 + 100)) $((128 + 500)) "128,64,0"
xdotool key Right Right
close $pid
if [[ $(cat "$shots/full-disk.log") == "murkdelve: cannot record a demo to /dev/full" ]]; then
    echo "ok: the full disk is said once: $(cat "$shots/full-disk.log")"
else echo "FAIL: the full disk is said as: $(cat "$shots/full-disk.log")"; status=1; fi
exit $status
