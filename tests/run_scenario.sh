#!/bin/bash
# Runs one scenario script in a fresh program folder that holds the game's sound files.
#   run_scenario.sh SIM SCRIPT FOLDER
set -eu
sim=$1 script=$2 dir=$3
rm -rf "$dir"
mkdir -p "$dir"
cp "$(dirname "$sim")"/*.wav "$dir"/ 2>/dev/null || true
cd "$dir"
exec env LOGIN=scenario NWUSERNAME= USERNAME= "$sim" --dir "$dir" "$script"
