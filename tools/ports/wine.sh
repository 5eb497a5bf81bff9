#!/bin/bash
# Runs a Windows program under Wine, quietly, in Murkdelve's own Wine prefix (made on first use;
# a new prefix takes several seconds, longer than a test waits for a program to start):
#   ${WINEPREFIX:-${XDG_CACHE_HOME:-~/.cache}/murkdelve/wine}
# The Windows build's tests run their programs through it (CMAKE_CROSSCOMPILING_EMULATOR).
#   tools/ports/wine.sh PROGRAM.exe [ARGUMENT...]
set -euo pipefail
export WINEDEBUG=${WINEDEBUG:--all}
export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/murkdelve/wine}
# Made once, under a lock, so that programs started together wait for the one that makes it.
if [[ ! -f $WINEPREFIX/.murkdelve-ready ]]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [[ ! -f $WINEPREFIX/system.reg ]]; then
            # No display while the prefix is made: Wine then asks nothing on screen.
            DISPLAY= WINEDLLOVERRIDES="mscoree,mshtml=d" wineboot --init >/dev/null 2>&1 || true
            wineserver --wait || true
            # The user's Desktop, Documents, Pictures, ... are links to the home folder in a new
            # prefix: made folders of the prefix, so that nothing a program saves lands there.
            for link in "$WINEPREFIX"/drive_c/users/*/*; do
                if [[ -L $link ]]; then rm "$link" && mkdir "$link"; fi
            done
        fi
        if [[ -f $WINEPREFIX/system.reg ]]; then touch "$WINEPREFIX/.murkdelve-ready"; fi
    ) 9>"$WINEPREFIX.lock"
    [[ -f $WINEPREFIX/.murkdelve-ready ]] || {
        echo "wine.sh: could not make the Wine prefix $WINEPREFIX" >&2
        exit 1
    }
fi
exec wine "$@"
