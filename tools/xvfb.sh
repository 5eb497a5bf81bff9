# Sourced by the scripts that play the real window: a private Xvfb display for them alone.
#   start_xvfb [WxH]    starts it (default 1280x1024), exports DISPLAY, and SDL_VIDEODRIVER=x11 so
#                       that SDL never falls back quietly to a driver that shows nothing; sets xvfb
#   stop_xvfb           ends it
start_xvfb() {
    local size=${1:-1280x1024} file
    file=$(mktemp)
    # Xvfb picks a free display itself and writes its number once it accepts connections.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$file" >/dev/null 2>&1 &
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
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
}
