#!/bin/bash
# Plays the real game in a real window on a private Xvfb display: the menu, New Game with the
# mouse, Esc and No with the keyboard back to the menu. Takes screenshots with an X tool, checks
# pixels of each, and asks the window to close.
#   window_test.sh GAME SHOTS_DIR OTHER_WINDOW
set -u
game=$1 shots=$2 other=${3:-}
mkdir -p "$shots"
for tool in Xvfb xdotool import convert; do
    command -v $tool >/dev/null || { echo "window test needs $tool"; exit 1; }
done

source "$(dirname "$0")/../tools/xvfb.sh"
start_xvfb || exit 1
trap stop_xvfb EXIT
export SDL_AUDIODRIVER=dummy
folder=$(mktemp -d)
cp "$game" "$folder/"
mkdir -p "$shots/pictures"; rm -f "$shots/pictures"/*.png
MURKDELVE_TRACE_FRAMES=1 XDG_PICTURES_DIR="$shots/pictures" LOGIN=windowtest "$folder/$(basename "$game")" > "$shots/game.log" 2>&1 & pid=$!

await_window

status=0
shot() { import -window root "$shots/$1.png"; current=$shots/$1.png; }
check() { # NAME X Y EXPECTED
    local got; got=$(pixel "$current" "$2" "$3")
    if [[ $got == "$4" ]]; then echo "ok: $1 at $2,$3 is $got"; else echo "FAIL: $1 at $2,$3 is $got, expected $4"; status=1; fi
}
# Takes screenshots until a pixel shows what it should (a busy machine draws late), then checks it.
await() { # SHOT NAME X Y EXPECTED
    for _ in $(seq 40); do
        shot "$1"
        [[ $(pixel "$current" "$3" "$4") == "$5" ]] && break
        sleep 0.25
    done
    check "$2" "$3" "$4" "$5"
}

# The menu (481 x 393 pixels) is centred on the 1280 x 1024 display: its corner at 399, 315.
await menu "backdrop" 10 10 "192,0,0"
check "menu background" $((399 + 20)) $((315 + 300)) "0,0,0"
check "title list box (white)" $((399 + 26)) $((315 + 17)) "255,255,255"

# New Game with the mouse: level 1, centred at 128, 128.
xdotool mousemove $((399 + 240)) $((315 + 144)) click 1
await level1 "ground 12 (brown)" $((128 + 100)) $((128 + 500)) "128,64,0"
check "backdrop" 10 10 "192,0,0"
check "level background" $((128 + 5)) $((128 + 300)) "0,0,0"
check "elevator cage (red)" $((128 + 30)) $((128 + 145)) "255,0,0"
check "coin 0 (yellow)" $((128 + 200)) $((128 + 152)) "255,255,0"

# F12 saves the window as a picture and says where in the title, once it is written.
xdotool key F12
gamewindow=$(xdotool search --onlyvisible --name '^Murkdelve' | head -1)
for _ in $(seq 30); do
    title=$(xdotool getwindowname "$gamewindow")
    [[ $title == *"saved to"* ]] && break
    sleep 0.1
done
picture=$(compgen -G "$shots/pictures/murkdelve-*.png" | head -1)
if [[ -n $picture && $title == "Murkdelve -- screenshot saved to $picture" ]]; then echo "ok: the title says: $title"
else echo "FAIL: the title says: $title"; status=1; fi
if [[ -n $picture ]] && [[ $(identify -format '%wx%h' "$picture") == 1280x1024 ]]; then echo "ok: F12 saved $picture"
else echo "FAIL: F12 saved no 1280x1024 picture"; status=1; fi

# The level in play sends frames; Esc pauses it, and a paused level sends none.
frames() { grep -c '^frame ' "$shots/game.log"; }
before=$(frames); sleep 1; after=$(frames)
if ((after > before)); then echo "ok: the level in play sent $((after - before)) frames in a second"
else echo "FAIL: the level in play sent no frame in a second"; status=1; fi
# Another window takes the keyboard focus: the level pauses with its own box; Y resumes it.
if [[ -n $other ]]; then
    gamewindow=$(xdotool search --onlyvisible --name '^Murkdelve' | head -1)
    "$other" & otherpid=$!
    for _ in $(seq 50); do xdotool search --onlyvisible --name '^other$' >/dev/null 2>&1 && break; sleep 0.1; done
    xdotool windowfocus "$(xdotool search --onlyvisible --name '^other$' | head -1)"
    await focus_lost "the pause box after the focus went (title bar)" 640 $((128 + 384 - 60)) "0,0,128"
    kill -TERM $otherpid; wait $otherpid
    xdotool windowfocus "$gamewindow"; sleep 0.3
    xdotool key y
    await focus_back "the box answered and gone" 460 540 "0,0,0"
fi
xdotool key Escape
await paused "dialog title bar (dark blue)" 640 $((128 + 384 - 60)) "0,0,128"
check "Yes, the button Enter presses, is framed" 559 563 "0,0,0"
check "No is not" 643 563 "192,192,192"
sleep 0.5
before=$(frames); sleep 1; after=$(frames)
if ((after == before)); then echo "ok: the paused level sent no frame in a second"
else echo "FAIL: the paused level sent $((after - before)) frames in a second"; status=1; fi
xdotool key n
await menu_again "menu background" $((399 + 20)) $((315 + 300)) "0,0,0"

kill -TERM $pid
for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then echo "FAIL: the game did not close"; kill -KILL $pid; status=1; fi
wait $pid; rc=$?
[[ $rc == 0 ]] || { echo "FAIL: the game ended with status $rc"; cat "$shots/game.log"; status=1; }
rm -rf "$folder"
echo "screenshots: $shots"
if ((status != 0)); then
    echo "the game's output:"
    cat "$shots/game.log"
fi
exit $status
