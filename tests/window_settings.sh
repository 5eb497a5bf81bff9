#!/bin/bash
# The settings in the real window (on a private Xvfb): --settings opens the screen over the menu,
# a bad line of the file is named once with its number, a change takes effect at once and is
# saved when the screen closes (the player's own lines kept), the window mode chosen is the one
# the next start uses, and a folder that cannot be written is said once while the settings hold.
#   window_settings.sh GAME SHOTS_DIR
set -u
game=$1 shots=$2 status=0
mkdir -p "$shots"
source "$(dirname "$0")/../tools/xvfb.sh"
start_xvfb 1280x1024 || exit 1
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy LOGIN=settings
xdotool mousemove 0 0 # the pointer on the backdrop, out of the way of the keys

check() { # WHAT CONDITION...
    local what=$1; shift
    if "$@"; then echo "ok: $case: $what"; else echo "FAIL: $case: $what"; status=1; fi
}
start() { # CASE CONFIG ARGS...: the game with XDG_CONFIG_HOME=CONFIG
    case=$1 config=$2; shift 2
    XDG_CONFIG_HOME=$config "$game" "$@" >"$shots/$case.log" 2>&1 & pid=$!
    await_window || { echo "FAIL: $case: no window"; status=1; }
    window=$(xdotool search --onlyvisible --name '^Murkdelve' | head -1)
    sleep 0.5
}
keys() { # KEY...: pressed one after the other, as a player would
    for k in "$@"; do xdotool key "$k"; sleep 0.05; done
    sleep 0.3
}
shown() { # NAME X Y COLOUR: the screenshot NAME has COLOUR at X,Y
    import -window root "$shots/$1.png" && [[ $(pixel "$shots/$1.png" "$2" "$3") == "$4" ]]
}
size() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'; }
await_size() { # WxH
    for _ in $(seq 40); do [[ $(size) == "$1" ]] && return 0; sleep 0.1; done
    return 1
}
stop() {
    kill -TERM $pid
    wait $pid; local rc=$?
    ((rc == 0)) || { echo "FAIL: $case: the game ended with status $rc"; cat "$shots/$case.log"; status=1; }
}
# Where the settings screen (640 x 480) shows black and the menu (481 x 393) the backdrop.
settings_pixel() { shown "$1" 330 300 "0,0,0"; }
menu_pixel() { shown "$1" 330 300 "192,0,0"; }

# The player's file: a comment, a line of his own the game does not know, a bad line, his keys.
config=$work/config
mkdir -p "$config/murkdelve"
file=$config/murkdelve/settings.txt
printf '# mine\nspeed = 11\nmusic volume = loud\nleft = J, Left\n' >"$file"

start screen "$config" --settings
check "--settings shows the settings screen over the menu" settings_pixel screen
check "the bad lines are named once, with their numbers" \
    eval '[[ $(grep -c "settings.txt line 2: there is no setting \"speed\"" "$shots/screen.log") == 1 &&
             $(grep -c "settings.txt line 3: music volume: \"loud\" is not a number" "$shots/screen.log") == 1 ]]'
# Down to Clear signs, on; Esc keeps the settings and shows the menu.
keys Down Down Down Down Down Down Down Down Down Down Down Return
check "nothing is saved while the screen is open" grep -q '^music volume = loud$' "$file"
keys Escape
check "Esc goes back to the menu" menu_pixel screen-closed
check "the change is saved, the player's lines as he wrote them" \
    eval '[[ $(cat "$file") == "# mine
speed = 11
music volume = loud
left = J, Left
# "*"
clear signs = on" ]]'
# F10 on the menu: the window line, a plain window at once, the settings screen's size.
keys F10 Down Down Down Down Down Down Down Down Return
check "a plain window, at once, the size of the screen it shows" await_size 640x480
keys Escape
check "and the menu's size once the screen closes" await_size 481x393
check "the window mode is kept" grep -q '^window = window$' "$file"
stop

start next "$config"
check "the next start is a plain window" await_size 481x393
stop
start option "$config" --fullscreen
check "--fullscreen wins over the settings for one run" await_size 1280x1024
stop

# A folder that cannot be written: a file where the configuration folder should be.
printf 'a file\n' >"$work/not-a-folder"
start unwritable "$work/not-a-folder" --settings
keys End Up Up Return Escape
for _ in $(seq 30); do [[ $(xdotool getwindowname "$window") == *"cannot be saved"* ]] && break; sleep 0.1; done
check "the title says the settings cannot be saved" eval '[[ $(xdotool getwindowname "$window") == *"the settings cannot be saved in $work/not-a-folder/murkdelve"* ]]'
keys F10 End Up Up Up Return Escape
check "standard error says it once" eval '[[ $(grep -c "cannot be saved" "$shots/unwritable.log") == 1 ]]'
stop
exit $status
