#!/bin/bash
# The game's window against a bare SDL loop, side by side on one private Xvfb display each:
# CPU of the program and of the X server over the same stretch, and the program's peak memory.
#   bench/window_cpu.sh BUILD_DIR [SECONDS]
# Prints one line a case: name, program %CPU, X server %CPU, the program's wake-ups a second
# (voluntary context switches), peak resident MB.
set -u
build=$1 secs=${2:-10}
ticks=$(getconf CLK_TCK)
source "$(dirname "$0")/../tools/xvfb.sh"
cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
wakeups() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$1/status"; }
measure() { # NAME KEYS COMMAND...
    local name=$1 keys=$2; shift 2
    start_xvfb || return
    export SDL_AUDIODRIVER=dummy
    "$@" >/dev/null 2>&1 & local pid=$!
    sleep 2
    [[ -n $keys ]] && xdotool key $keys && sleep 1
    local p0 x0 w0 p1 x1 w1; p0=$(cpu $pid) x0=$(cpu $xvfb) w0=$(wakeups $pid)
    sleep "$secs"
    p1=$(cpu $pid) x1=$(cpu $xvfb) w1=$(wakeups $pid)
    local peak; peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    kill $pid; wait $pid 2>/dev/null
    stop_xvfb
    awk -v n="$name" -v p=$((p1 - p0)) -v x=$((x1 - x0)) -v w=$((w1 - w0)) -v t="$ticks" -v s="$secs" -v m="$peak" \
        'BEGIN { printf "%-22s program %5.1f %%  X server %5.1f %%  wake-ups %5.0f/s  peak %5.1f MB\n", n, 100*p/t/s, 100*x/t/s, w/s, m/1024 }'
}
folder=$(mktemp -d)
cp "$build"/murkdelve "$build"/*.wav "$folder"/
measure "bare GL loop" "" "$build/md_bare_loop"
measure "game, menu at rest" "" env LOGIN=bench "$folder/murkdelve"
measure "game, level 1 in play" "ctrl+n" env LOGIN=bench "$folder/murkdelve"
measure "game, level 1 paused" "ctrl+n Escape" env LOGIN=bench "$folder/murkdelve"
rm -rf "$folder"
