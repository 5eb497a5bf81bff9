#!/bin/bash
# Monkey play on each level in a fresh program folder with the game's sound files: random keys,
# clicks and box answers, every check after every event.
#   tools/monkey.sh SIM SECONDS [LEVEL...]     SECONDS of play on each level (36000: ten hours)
# Prints one line of figures a level; exits non-zero at the first check that breaks.
set -u
sim=$(realpath "$1") seconds=$2; shift 2
levels=("$@"); ((${#levels[@]})) || levels=(1 2 3 4 5)
status=0
for level in "${levels[@]}"; do
    dir=$(mktemp -d)
    cp "$(dirname "$sim")"/*.wav "$dir"/ 2>/dev/null
    start=$(date +%s)
    (cd "$dir" && "$sim" --dir "$dir" --monkey "$level" "$seconds" "$level") || status=1
    echo "  (level $level: $(( $(date +%s) - start )) s of real time)"
    rm -rf "$dir"
done
exit $status
