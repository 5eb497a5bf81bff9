#!/bin/bash
# Makes the README's pictures with the runner's snapshot command, from the real layouts: the menu
# and each level as it starts.
#   tools/readme_pictures.sh SIM [OUTDIR]      OUTDIR defaults to docs/pictures
set -eu
sim=$(realpath "$1") out=$(realpath -m "${2:-docs/pictures}")
mkdir -p "$out"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$(dirname "$sim")"/*.wav "$dir"/
{
    echo "snapshot $out/menu.png"
    echo "click lblNewGame"
    echo "wait 2000"
    echo "snapshot $out/level1.png"
    for n in 2 3 4 5; do
        echo "keydown Esc"
        echo "answer no"
        echo "set HighestLevel 5"
        echo "set lblLoad.Visible True"
        echo "click lblLoad"
        echo "type \"$n\""
        echo "click cmdCode"
        echo "wait 2000"
        echo "snapshot $out/level$n.png"
    done
} | (cd "$dir" && LOGIN=player "$sim" --dir "$dir")
ls "$out"
