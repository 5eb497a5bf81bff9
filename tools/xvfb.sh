# Sourced by the scripts that play the real window: a private Xvfb display for them alone.
#   start_xvfb [WxH]    starts it (default 1280x1024), exports DISPLAY, and SDL_VIDEODRIVER=x11 so
#                       that SDL never falls back quietly to a driver that shows nothing; sets xvfb
#   stop_xvfb           ends it, if it was started (so an exit trap may call it at any point)
#   await_window        waits up to ten seconds for the game's window to be shown
#   pixel FILE X Y      the colour of a pixel of a screenshot, as "R,G,B"
start_xvfb() {
    local size=${1:-1280x1024} file
    file=$(mktemp)
    # Xvfb picks a free display itself and writes its number once it accepts connections. It never
    # resets: by default an X server starts afresh when its last client leaves, and a game started
    # during that moment finds no display (seen on a loaded machine between two runs of the game).
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$file" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 200); do [[ -s $file ]] && break; sleep 0.05; done
    if [[ ! -s $file ]]; then
        rm -f "$file"
        echo "FAIL: Xvfb did not start"
        return 1
    fi
    export DISPLAY=:$(head -1 "$file") SDL_VIDEODRIVER=x11
    rm -f "$file"
}
stop_xvfb() {
    [[ -n ${xvfb:-} ]] || return 0
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
}
await_window() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name '^Murkdelve$' >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}
pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}
