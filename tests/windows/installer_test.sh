#!/bin/bash
# The installer under Wine on a private Xvfb display: installed silently for the player alone, the
# game started from its Start-menu entry shows its menu (screenshot, pixels) and ends with Exit;
# the uninstaller removes all it installed, the entry and the registry keys, and leaves the
# player's progress. Then the same for everyone, in Program Files.
#   installer_test.sh SETUP.exe SHOTS_DIR
set -u
[[ -f $1 ]] || { echo "FAIL: no installer $1 (./murkdelve.sh windows makes it)"; exit 1; }
setup=$(realpath "$1") shots=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
wine=$here/../../tools/ports/wine.sh
mkdir -p "$shots"
rm -f "$shots"/installed*.png

source "$here/../../tools/xvfb.sh"
# Wine keeps one desktop a Wine server, on the display of the program that started it: the windows
# of this test need a server of their own, started on this test's display and ended with it, so a
# prefix of their own beside the one the other tests share.
export WINEPREFIX=${XDG_CACHE_HOME:-$HOME/.cache}/murkdelve/wine-window
wineserver -k 2>/dev/null
start_xvfb || exit 1
trap 'wineserver -k 2>/dev/null; stop_xvfb' EXIT
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy LOGIN=installtest NWUSERNAME= USERNAME=

status=0
ok() { echo "ok: $*"; }
fail() { echo "FAIL: $*"; status=1; }
unix() { "$wine" winepath -u "$1" 2>/dev/null; }
var() { "$wine" cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
registry() { "$wine" reg query "$1" /v DisplayName >/dev/null 2>&1; }

check_mode() { # MODE FOLDER START-MENU REGISTRY-ROOT
    local mode=$1 folder=$2 menu=$3 root=$4 key pid files
    key="$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Murkdelve"
    local started=$(date +%s%N)
    "$wine" "$setup" /S "/$mode" >/dev/null 2>&1 || fail "$mode: the installer ended with status $?"
    echo "the installer took $((($(date +%s%N) - started) / 1000000)) ms ($mode)"
    files=$(cd "$folder" 2>/dev/null && find . -type f | sort | tr '\n' ' ')
    if [[ -f $folder/murkdelve.exe && -f $folder/MusicA.wav && -f $folder/fonts/LiberationSans-Regular.ttf &&
        -f $folder/licences/SDL2.txt && -f $folder/README.txt && -f $folder/uninstall.exe ]]; then
        ok "$mode: installed in $folder: $files"
    else
        fail "$mode: not installed in $folder: $files"
    fi
    [[ -f $menu/Murkdelve.lnk ]] && ok "$mode: Start-menu entry $menu/Murkdelve.lnk" ||
        fail "$mode: no Start-menu entry in $menu"
    registry "$key" && ok "$mode: listed under $key" || fail "$mode: not listed under $key"

    # The game from its Start-menu entry.
    "$wine" start /unix "$menu/Murkdelve.lnk" >/dev/null 2>&1 &
    local window=
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name '^Murkdelve$' 2>/dev/null | head -1) && [[ -n $window ]] && break
        sleep 0.1
    done
    local shot=$shots/installed-$mode.png colour=
    for _ in $(seq 40); do
        import -window root "$shot"
        colour=$(pixel "$shot" $((399 + 20)) $((315 + 300)))
        [[ $colour == "0,0,0" && $(pixel "$shot" 10 10) == "192,0,0" ]] && break
        sleep 0.25
    done
    if [[ -n $window && $colour == "0,0,0" && $(pixel "$shot" $((399 + 26)) $((315 + 17))) == "255,255,255" ]]; then
        ok "$mode: the installed game shows its menu ($shot)"
    else
        fail "$mode: the installed game shows no menu ($shot)"
    fi
    xdotool mousemove $((399 + 240)) $((315 + 304)) click 1
    for _ in $(seq 100); do xdotool search --onlyvisible --name '^Murkdelve$' >/dev/null 2>&1 || break; sleep 0.1; done

    # A progress file beside the program, as a game that can write there keeps it: it stays.
    printf ' 3 \r\n' >"$folder/Murkdelve-INSTALLTEST.txt"
    "$wine" "$folder/uninstall.exe" /S "/$mode" >/dev/null 2>&1
    for _ in $(seq 200); do [[ -f $folder/murkdelve.exe || -f $folder/uninstall.exe ]] || break; sleep 0.1; done
    sleep 1
    files=$(cd "$folder" 2>/dev/null && find . | sort | tr '\n' ' ')
    if [[ $files == ". ./Murkdelve-INSTALLTEST.txt " ]]; then
        ok "$mode: uninstalled, the progress file kept"
    else
        fail "$mode: after uninstalling, $folder holds: $files"
    fi
    [[ ! -e $menu/Murkdelve.lnk ]] && ok "$mode: the Start-menu entry is gone" || fail "$mode: the Start-menu entry stays"
    registry "$key" && fail "$mode: still listed under $key" || ok "$mode: no longer listed"
    rm -rf "$folder"
}

check_mode CurrentUser "$(unix "$(var LOCALAPPDATA)\\Programs\\Murkdelve")" \
    "$(unix "$(var APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs")" HKCU
check_mode AllUsers "$(unix "$(var ProgramW6432)\\Murkdelve")" \
    "$(unix "$(var ProgramData)\\Microsoft\\Windows\\Start Menu\\Programs")" HKLM
exit $status
