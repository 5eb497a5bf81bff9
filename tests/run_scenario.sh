#!/bin/bash
# Runs one scenario script in a fresh program folder that holds the game's sound files. Where the
# script has a NAME.out beside it, what the script prints must be exactly that; where it has a
# NAME.settings, the runner plays with those settings (the player's keys).
#   run_scenario.sh SIM SCRIPT FOLDER
set -u
sim=$1 script=$2 dir=$3
rm -rf "$dir"
mkdir -p "$dir"
cp "$(dirname "$sim")"/*.wav "$dir"/ 2>/dev/null
cd "$dir" || exit 2
settings=()
[[ -f ${script%.txt}.settings ]] && settings=(--settings "${script%.txt}.settings")
env LOGIN=scenario NWUSERNAME= USERNAME= "$sim" --dir "$dir" "${settings[@]}" "$script" > "$dir/stdout"
status=$?
cat "$dir/stdout"
((status == 0)) || exit $status
expected=${script%.txt}.out
if [[ -f $expected ]] && ! diff -u "$expected" "$dir/stdout"; then
    echo "the output differs from $expected"
    exit 1
fi
