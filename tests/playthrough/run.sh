#!/bin/bash
# Plays the planned route through all five levels on the scenario runner and checks that it wins the
# game: back at the menu with level 6 reached, the score the route earns, the progress file, and, in a
# new run of the program, the level select greeting the champion.
#   run.sh SIM PLAN OUTDIR
# PLAN is a JSON list of [ms from the New Game click, "keydown KEY" | "keyup KEY"], one event a line,
# as tools/playthrough/route.py writes it; POINTS is the score of tests/playthrough/plan.json.
set -u
sim=$(realpath "$1") plan=$(realpath "$2") dir=$(realpath -m "$3")
POINTS=13200
fail() { echo "FAIL: $*"; exit 1; }

rm -rf "$dir"
mkdir -p "$dir"
cp "$(dirname "$sim")"/*.wav "$dir"/ 2>/dev/null
[[ -f $plan ]] || fail "no plan $plan"

# The runner's script: the New Game click at 0 ms, then each event at its time.
{
    echo 'click lblNewGame'
    sed -nE 's/^ *\[([0-9]+), *"((keydown|keyup) [A-Za-z0-9]+)"\],?$/\1 \2/p' "$plan" |
        awk '{ if ($1 > now) { print "wait " ($1 - now); now = $1 } print $2, $3 }'
    echo 'wait 1000'
    echo 'print screen Points Lives CurrentLevel HighestLevel'
    echo 'expect screen frmMenu'
    echo 'expect HighestLevel 6'
    echo 'expect CurrentLevel 6'
    echo "expect Points $POINTS"
} > "$dir/play.txt"
events=$(grep -c -E '^(keydown|keyup) ' "$dir/play.txt")
[[ $events -gt 0 && $events -eq $(grep -c -E '^ *\[[0-9]' "$plan") ]] || fail "could not read the events of $plan"

env LOGIN=player NWUSERNAME= USERNAME= "$sim" --dir "$dir" "$dir/play.txt" > "$dir/play.out" 2> "$dir/play.err"
status=$?
cat "$dir/play.out"
((status == 0)) || fail "the play-through ended with status $status: $(cat "$dir/play.err")"

progress=$(od -An -tx1 "$dir/Murkdelve-PLAYER.txt" 2>/dev/null | tr -s ' \n' ' ')
[[ $progress == ' 20 36 20 0d 0a ' ]] || fail "the progress file holds [$progress], expected [ 20 36 20 0d 0a ]"
echo "progress file:$progress"

# A new run of the program in the same folder: the level select greets a champion.
cat > "$dir/select.txt" <<'SCRIPT'
click lblLoad
expect screen frmLoad
print lblMsg.Caption
expect lblMsg.Caption "Hello, PLAYER!  You are a Murkdelve Champion!  Your name will go down in history for defeating the mighty Bat King!  You may relive your glory days on any of the levels by entering your desired level number in the box below.  Thank you, Champion!"
SCRIPT
env LOGIN=player NWUSERNAME= USERNAME= "$sim" --dir "$dir" "$dir/select.txt" > "$dir/select.out" 2> "$dir/select.err"
status=$?
cat "$dir/select.out"
((status == 0)) || fail "the level select run ended with status $status: $(cat "$dir/select.err")"
echo "ok: the route wins the game with $POINTS points"
