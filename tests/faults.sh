#!/bin/bash
# The real game on a broken machine: no audio device, sound files missing, garbage or of 1 GB, no
# font at all, a folder where the progress file should be. In each case the game must start, show
# level 1, pause on Esc, and close cleanly when asked; a sound file that is no sound of the game's
# is named once on standard error, a missing device is said once, and the system's libraries print
# nothing of their own.
#   faults.sh GAME SHOTS_DIR
set -u
game=$1 shots=$2
mkdir -p "$shots"
source "$(dirname "$0")/../tools/xvfb.sh"
start_xvfb || exit 1
trap stop_xvfb EXIT
status=0
await() { # NAME X Y EXPECTED: screenshots until the pixel shows it
    local got
    for _ in $(seq 40); do
        import -window root "$shots/$case-$1.png"
        got=$(pixel "$shots/$case-$1.png" "$2" "$3")
        [[ $got == "$4" ]] && return 0
        sleep 0.25
    done
    echo "FAIL: $case: $1 at $2,$3 is $got, expected $4"; status=1; return 1
}
play() { # CASE SETUP-FUNCTION, then ENV... for the game
    case=$1 setup=$2; shift 2
    local folder; folder=$(mktemp -d)
    cp "$game" "$folder/"
    $setup "$folder"
    (cd "$folder" && exec env LOGIN=faults "$@" "./$(basename "$game")") >"$shots/$case.log" 2>&1 & local pid=$!
    await_window
    sleep 0.5
    xdotool key ctrl+n
    await level1 $((128 + 100)) $((128 + 500)) "128,64,0" &&
        grep VmHWM /proc/$pid/status >"$shots/$case.memory" &&
        xdotool key Escape && await paused 460 540 "192,192,192" &&
        xdotool key y && sleep 0.3
    kill -TERM $pid
    for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    kill -0 $pid 2>/dev/null && { echo "FAIL: $case: the game did not close"; kill -KILL $pid; status=1; }
    wait $pid; local rc=$?
    ((rc == 0)) || { echo "FAIL: $case: the game ended with status $rc"; cat "$shots/$case.log"; status=1; }
    rm -rf "$folder"
    echo "done: $case"
}
with_sounds() { cp "$(dirname "$game")"/*.wav "$1"/; }
no_sounds() { :; }
garbage_sounds() { for f in MusicA Coin Death Hurt Win; do head -c 5000 /dev/urandom >"$1/$f.wav"; done; printf 'RIFF' >"$1/MusicB.wav"; }
progress_is_a_folder() { with_sounds "$1"; mkdir "$1/Murkdelve-FAULTS.txt"; }
huge_sounds() { # WAV files of 1 GB each (sparse: they take no disk), their headers whole
    local f
    for f in "$(dirname "$game")"/*.wav; do
        printf 'RIFF\xf8\xff\xff\x3fWAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0data\xd4\xff\xff\x3f' \
            >"$1/$(basename "$f")"
        truncate -s 1G "$1/$(basename "$f")"
    done
}
# Each sound file that stays silent is named on standard error, once however often it is loaded.
named_once() { # CASE TEXT
    local lines; lines=$(grep "the sound file .* $2" "$shots/$1.log")
    if [[ -n $lines && -z $(sort <<<"$lines" | uniq -d) ]]; then
        echo "ok: $1: $(wc -l <<<"$lines") sound files named once each: $(head -1 <<<"$lines")"
    else
        echo "FAIL: $1: the sound files are not named once each:"; cat "$shots/$1.log"; status=1
    fi
}

# One line that the game plays silently, and none of ALSA's own (a device ALSA does not know fails
# the same way on every machine, with or without a sound card).
one_message() { # CASE TEXT
    local n; n=$(grep -c -- "$2" "$shots/$1.log")
    if ((n == 1)); then echo "ok: $1: one message: $(grep -- "$2" "$shots/$1.log")"
    else echo "FAIL: $1: $n messages \"$2\""; cat "$shots/$1.log"; status=1; fi
}
no_noise() { # CASE
    if grep -q "ALSA lib" "$shots/$1.log"; then echo "FAIL: $1: ALSA's errors reach the terminal"; status=1
    else echo "ok: $1: nothing of ALSA's own"; fi
}
play no-audio-device with_sounds SDL_AUDIODRIVER=no-such-driver
one_message no-audio-device "^murkdelve: no sound device (.*); playing silently$"
play alsa-no-device with_sounds SDL_AUDIODRIVER=alsa AUDIODEV=murkdelve-no-such-device
one_message alsa-no-device "^murkdelve: no sound device (.*); playing silently$"
no_noise alsa-no-device
play missing-sounds no_sounds SDL_AUDIODRIVER=dummy
named_once missing-sounds "is missing"
play garbage-sounds garbage_sounds SDL_AUDIODRIVER=dummy
named_once garbage-sounds "cannot be played"
# Files of 1 GB are refused before they are read: the level starts, and the game stays small.
play huge-sounds huge_sounds SDL_AUDIODRIVER=dummy
named_once huge-sounds "is 1024 MB, more than any sound of the game (64 MB), and is not read"
peak=$(awk '{print $2}' "$shots/huge-sounds.memory" 2>/dev/null)
if [[ -n $peak ]] && ((peak < 262144)); then echo "ok: huge-sounds: peak memory $peak kB"
else echo "FAIL: huge-sounds: peak memory ${peak:-unknown} kB"; status=1; fi
play progress-is-a-folder progress_is_a_folder SDL_AUDIODRIVER=dummy
# No font at all: fontconfig with a configuration that knows no folder.
fontconf=$(mktemp)
printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n' "$(mktemp -d)" >"$fontconf"
play no-font with_sounds SDL_AUDIODRIVER=dummy FONTCONFIG_FILE="$fontconf"
one_message no-font "no font found"
rm -f "$fontconf"
exit $status
