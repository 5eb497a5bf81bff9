#!/bin/bash
# The game's command line: --help and --version answer with no display at all, a wrong command
# line ends with status 2 and the usage on standard error, --record and --demo win over their
# variables, and --window and --fullscreen choose how the window starts (on a private Xvfb).
#   command_line.sh GAME VERSION
set -u
game=$1 version=$2 status=0
folder=$(mktemp -d)
source "$(dirname "$0")/../tools/xvfb.sh"
trap 'stop_xvfb; rm -rf "$folder"' EXIT
cp "$game" "$folder/murkdelve"
run() { # ARGS...: the game with no display; sets rc, out, err
    (cd "$folder" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy LOGIN=cli \
        timeout 20 ./murkdelve "$@" >"$folder/out" 2>"$folder/err")
    rc=$? out=$(<"$folder/out") err=$(<"$folder/err")
}
expect() { # WHAT CONDITION...
    local what=$1; shift
    if "$@"; then echo "ok: $what"; else echo "FAIL: $what: status $rc, out: ${out:0:200}, err: ${err:0:300}"; status=1; fi
}

run --help
expect "--help: status 0, the usage and the keys on standard output" \
    eval '((rc == 0)) && [[ $out == *"Usage: murkdelve"* && $out == *"Alt+Enter"* && -z $err ]]'
run -h
expect "-h: as --help" eval '((rc == 0)) && [[ $out == *"Usage: murkdelve"* ]]'
run --version
expect "--version: \"murkdelve $version\"" eval '((rc == 0)) && [[ $out == "murkdelve $version" && -z $err ]]'
for wrong in --bogus level3 "--record"; do
    run $wrong
    expect "$wrong: status 2, the usage on standard error" \
        eval '((rc == 2)) && [[ -z $out && $err == "murkdelve: "*"Usage: murkdelve"* ]]'
done

# The option wins over the variable: the demo named on the command line is the one read.
echo "wait 10" >"$folder/env-demo.txt"
MURKDELVE_DEMO=$folder/env-demo.txt run --demo "$folder/no-such-demo.txt"
expect "--demo wins over MURKDELVE_DEMO" eval '((rc == 1)) && [[ $err == *"cannot read the demo $folder/no-such-demo.txt"* ]]'
MURKDELVE_RECORD=$folder/env-record.txt run --record "$folder/no-such-folder/record.txt"
expect "--record wins over MURKDELVE_RECORD" \
    eval '[[ $err == *"cannot record a demo to $folder/no-such-folder/record.txt"* && ! -e $folder/env-record.txt ]]'

# How the window starts, on a 1024 x 768 display: the menu is 481 x 393 pixels.
start_xvfb 1024x768 || exit 1
window_size() { # ARGS...: the size of the game's window once it has settled
    SDL_AUDIODRIVER=dummy LOGIN=cli "$folder/murkdelve" "$@" >>"$folder/window.log" 2>&1 & local pid=$!
    await_window
    local size=
    for _ in $(seq 40); do
        size=$(xdotool search --onlyvisible --name '^Murkdelve$' getwindowgeometry 2>/dev/null |
               sed -n 's/.*Geometry: //p' | head -1)
        [[ $size == "$expected" ]] && break
        sleep 0.1
    done
    kill -TERM $pid; wait $pid
    echo "$size"
}
for case in "--window 481x393" "--fullscreen 1024x768" " 1024x768" "--window --fullscreen 1024x768"; do
    expected=${case##* } args=${case% *}
    size=$(window_size $args)
    if [[ $size == "$expected" ]]; then echo "ok: murkdelve $args: a window of $size"
    else echo "FAIL: murkdelve $args: a window of ${size:-nothing}, expected $expected"; cat "$folder/window.log"; status=1; fi
done
exit $status
