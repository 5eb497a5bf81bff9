#!/bin/bash
# With no display at all the game says so and ends with status 1, instead of running unseen.
#   no_display.sh GAME
set -u
game=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$game" "$folder/"
err=$(cd "$folder" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy LOGIN=x \
      timeout 20 "./$(basename "$game")" 2>&1 >/dev/null); rc=$?
if ((rc == 1)) && [[ $err == *"cannot open a window: no display"* ]]; then
    echo "ok: no display: status 1, \"$err\""
else
    echo "FAIL: no display: status $rc, output: $err"
    exit 1
fi
