#!/bin/bash
# The Windows game under Wine on a private Xvfb display, as tests/window_test.sh plays the Linux
# one: the menu's pixels, New Game with the mouse and level 1's pixels, F12 and what the title says
# of it, Exit with the mouse and status 0. Then a game started as a player starts it, with no
# standard error, that cannot go on (a demo that cannot be read): a message box says why, the log
# file says it too, and the status is 1. Screenshots and logs stay in SHOTS_DIR.
#   window_test.sh BUILD-DIR SHOTS_DIR
set -u
build=$(realpath "$1") shots=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
wine=$here/../../tools/ports/wine.sh
mkdir -p "$shots"
rm -f "$shots"/*.png
for tool in Xvfb xdotool import convert; do
    command -v $tool >/dev/null || { echo "the window test needs $tool"; exit 1; }
done

source "$here/../../tools/xvfb.sh"
# Wine keeps one desktop a Wine server, on the display of the program that started it: the windows
# of this test need a server of their own, started on this test's display and ended with it, so a
# prefix of their own beside the one the other tests share.
export WINEPREFIX=${XDG_CACHE_HOME:-$HOME/.cache}/murkdelve/wine-window
wineserver -k 2>/dev/null
start_xvfb || exit 1
folder=$(mktemp -d)
trap 'wineserver -k 2>/dev/null; stop_xvfb; rm -rf "$folder"' EXIT
# The Windows SDL picks its own driver; the Xvfb helpers ask for SDL's X11 one, which it has not.
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy LOGIN=windowtest NWUSERNAME= USERNAME=
# A program folder as the zip unpacks it: the program, its sounds, its fonts.
cp "$build/murkdelve.exe" "$build"/*.wav "$folder"/
cp -r "$build/fonts" "$folder"/

status=0
shot() { import -window root "$shots/$1.png"; current=$shots/$1.png; }
check() { # NAME X Y EXPECTED
    local got
    got=$(pixel "$current" "$2" "$3")
    if [[ $got == "$4" ]]; then echo "ok: $1 at $2,$3 is $got"; else echo "FAIL: $1 at $2,$3 is $got, expected $4"; status=1; fi
}
await() { # SHOT NAME X Y EXPECTED
    for _ in $(seq 40); do
        shot "$1"
        [[ $(pixel "$current" "$3" "$4") == "$5" ]] && break
        sleep 0.25
    done
    check "$2" "$3" "$4" "$5"
}
# The window titled TITLE once it is shown, for up to 30 seconds (a new Wine process is slow).
window_named() {
    for _ in $(seq 300); do
        xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 | grep . && return 0
        sleep 0.1
    done
    return 1
}

started=$(date +%s%N)
(cd "$folder" && exec "$wine" ./murkdelve.exe) >"$shots/game.log" 2>&1 &
pid=$!
if window_named '^Murkdelve$' >/dev/null; then
    echo "ok: the window is shown $((($(date +%s%N) - started) / 1000000)) ms after the start"
else
    echo "FAIL: no window"
    cat "$shots/game.log"
    exit 1
fi

# The menu (481 x 393 pixels) is centred on the 1280 x 1024 display: its corner at 399, 315.
await menu "backdrop" 10 10 "192,0,0"
check "menu background" $((399 + 20)) $((315 + 300)) "0,0,0"
check "title list box (white)" $((399 + 26)) $((315 + 17)) "255,255,255"
check "New Game's text (white)" 601 453 "255,255,255"

xdotool mousemove $((399 + 240)) $((315 + 144)) click 1
await level1 "ground 12 (brown)" $((128 + 100)) $((128 + 500)) "128,64,0"
check "level background" $((128 + 5)) $((128 + 300)) "0,0,0"
check "elevator cage (red)" $((128 + 30)) $((128 + 145)) "255,0,0"
check "coin 0 (yellow)" $((128 + 200)) $((128 + 152)) "255,255,0"

# F12: a picture in the Pictures folder of Wine's user, said in the title.
xdotool key F12
gamewindow=$(xdotool search --onlyvisible --name '^Murkdelve' | head -1)
title=
for _ in $(seq 50); do
    title=$(xdotool getwindowname "$gamewindow")
    [[ $title == *"saved to"* ]] && break
    sleep 0.1
done
picture=$("$wine" winepath -u "${title#Murkdelve -- screenshot saved to }" 2>/dev/null)
if [[ $title == "Murkdelve -- screenshot saved to "*'\murkdelve-'*.png && -f $picture ]] &&
    [[ $(identify -format '%wx%h' "$picture") == 1280x1024 ]]; then
    echo "ok: the title says: $title"
    mv "$picture" "$shots/f12.png"
else
    echo "FAIL: the title says: $title"
    status=1
fi

# Esc pauses; No goes back to the menu; Exit ends the game with status 0.
xdotool key Escape
await paused "dialog title bar (dark blue)" 640 $((128 + 384 - 60)) "0,0,128"
xdotool key n
await menu_again "menu background" $((399 + 20)) $((315 + 300)) "0,0,0"
xdotool mousemove $((399 + 240)) $((315 + 304)) click 1
for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then
    echo "FAIL: Exit did not end the game"
    kill $pid
    status=1
fi
wait $pid
rc=$?
if ((rc == 0)); then echo "ok: Exit ends the game with status 0"; else echo "FAIL: the game ended with status $rc"; status=1; fi

# Started with no standard error, as from the Start menu (start does that): a fatal error in a
# message box and a log.
appdata=$("$wine" cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')
log=$("$wine" winepath -u "$appdata\\Murkdelve\\murkdelve.log" 2>/dev/null)
rm -f "$log"
MURKDELVE_DEMO='C:\no-such-demo.txt' "$wine" start /wait /unix "$folder/murkdelve.exe" >/dev/null 2>&1 &
pid=$!
if box=$(window_named '^Murkdelve$'); then
    sleep 1
    shot error_box
    xdotool key --window "$box" Return
fi
for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill $pid 2>/dev/null
wait $pid
rc=$?
said="murkdelve: cannot read the demo C:\\no-such-demo.txt"
if [[ -n $box ]] && ((rc == 1)) && [[ -f $log && $(cat "$log") == *"$said"* ]]; then
    echo "ok: the error was shown in a box, status $rc, and the log says: $(cat "$log")"
else
    echo "FAIL: the error: box ${box:-none}, status $rc, log $log: $(cat "$log" 2>/dev/null)"
    status=1
fi

echo "screenshots: $shots"
((status == 0)) || { echo "the game's output:"; cat "$shots/game.log"; }
exit $status
