#!/bin/bash
# What the game tells the player in its window's title (and on standard error): a progress file
# set aside, progress that has nowhere to go, and where F12 put its picture when the pictures
# folder could not be written, never through a link planted with the picture's name.
#   window_notices.sh GAME SHOTS_DIR
set -u
game=$1 shots=$2 status=0
mkdir -p "$shots"
source "$(dirname "$0")/../tools/xvfb.sh"
start_xvfb || exit 1
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

start() { # CASE PROGRAM ENV...: the game, with none of the folder variables but those given
    case=$1 program=$2; shift 2
    env -u HOME -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_PICTURES_DIR -u NWUSERNAME -u USERNAME \
        LOGIN=notices "$@" "$program" >"$shots/$case.log" 2>&1 & pid=$!
    window=
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name '^Murkdelve' 2>/dev/null | head -1)
        [[ -n $window ]] && break
        sleep 0.1
    done
}
await_title() { # TEXT: the title, until it holds the text
    for _ in $(seq 50); do
        title=$(xdotool getwindowname "$window" 2>/dev/null)
        [[ $title == *"$1"* ]] && { echo "ok: $case: the title says: $title"; return 0; }
        sleep 0.1
    done
    echo "FAIL: $case: the title says: $title; expected it to hold: $1"; status=1; return 1
}
check() { # WHAT CONDITION...
    local what=$1; shift
    if "$@"; then echo "ok: $case: $what"; else echo "FAIL: $case: $what"; status=1; fi
}
stop() {
    kill -TERM $pid
    for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    kill -0 $pid 2>/dev/null && { echo "FAIL: $case: the game did not close"; kill -KILL $pid; status=1; }
    wait $pid; local rc=$?
    ((rc == 0)) || { echo "FAIL: $case: the game ended with status $rc"; cat "$shots/$case.log"; status=1; }
}
told_once() { [[ $(grep -c "$1" "$shots/$case.log") == 1 ]]; }
whole_png() { identify "$1" >/dev/null 2>&1; }

# A progress file that holds no level: set aside, its bytes kept, the player told.
mkdir "$work/garbage"
cp "$game" "$work/garbage/"
printf 'not a level\0\0' >"$work/garbage/Murkdelve-NOTICES.txt"
start garbage-progress "$work/garbage/$(basename "$game")" HOME="$work/garbage-home"
file=$work/garbage/Murkdelve-NOTICES.txt
await_title "the progress file $file held no level; it was set aside as $file.unreadable"
check "the bytes are kept" cmp -s <(printf 'not a level\0\0') "$file.unreadable"
check "standard error says it once" told_once "held no level"
stop

# An installed game with neither HOME nor XDG_DATA_HOME: nowhere to keep progress, nor pictures.
prefix=$work/usr
mkdir -p "$prefix/games" "$prefix/share/murkdelve"
cp "$game" "$prefix/games/murkdelve"
cp "$(dirname "$game")"/*.wav "$prefix/share/murkdelve/"
start installed-without-home "$prefix/games/murkdelve"
await_title "progress will not be kept: neither HOME nor XDG_DATA_HOME names a folder for it"
check "standard error says it once" told_once "progress will not be kept"
sleep 0.5
xdotool key F12
await_title "the screenshot could not be saved: no folder for it (HOME is not set)"
check "nothing is written beside the installed game" [ "$(ls "$prefix/games")" == murkdelve ]
stop

# F12 with a pictures folder that takes no file (/proc): the one of user-dirs.dirs, where links
# with the names of the next seconds' pictures point elsewhere and must not be followed.
home=$work/home
mkdir -p "$home/.config" "$home/Bilder"
echo 'XDG_PICTURES_DIR="$HOME/Bilder"' >"$home/.config/user-dirs.dirs"
now=$(date +%s)
for s in $(seq 0 20); do
    stamp=$(date -d "@$((now + s))" +%Y%m%d-%H%M%S)
    ln -s "$work/planted-$stamp.png" "$home/Bilder/murkdelve-$stamp.png"
done
mkdir "$work/shots-game"
cp "$game" "$work/shots-game/"
start pictures-fallback "$work/shots-game/$(basename "$game")" HOME="$home" XDG_PICTURES_DIR=/proc
sleep 0.5
xdotool key F12
await_title "screenshot saved to $home/Bilder/murkdelve-" &&
    picture=${title#Murkdelve -- screenshot saved to } &&
    check "the picture is a new file, not a link: $picture" [ -f "$picture" -a ! -L "$picture" ] &&
    check "the picture is a whole PNG" whole_png "$picture"
check "no link was followed" [ -z "$(compgen -G "$work/planted-*")" ]
stop

exit $status
