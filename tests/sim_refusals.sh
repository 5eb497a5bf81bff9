#!/bin/bash
# What the runner must not report as success: a snapshot it could not write, a folder given as
# the script, a program folder that is not there, and numbers of the command line that do not fit.
# Each ends with status 2 and a message that names what was refused.
#   sim_refusals.sh SIM
set -u
sim=$1 status=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
expect_refusal() { # NAME EXPECTED-MESSAGE ARGS...
    local name=$1 message=$2; shift 2
    local err rc
    err=$(cd "$dir" && LOGIN=x "$sim" --dir "$dir" "$@" 2>&1 >/dev/null); rc=$?
    if ((rc == 2)) && [[ $err == *"$message"* ]]; then echo "ok: $name"
    else echo "FAIL: $name: status $rc, message: $err"; status=1; fi
}
printf 'click lblNewGame\nsnapshot /dev/full\n' >"$dir/full.txt"
expect_refusal "a snapshot to a full device" "line 2: cannot write /dev/full" "$dir/full.txt"
expect_refusal "a folder as the script" "is a folder, not a script" "$dir"
printf 'print Lives\n' >"$dir/print.txt"
expect_refusal "a program folder that is not there" "/nonexistent-murkdelve is not a folder" \
    --dir /nonexistent-murkdelve "$dir/print.txt"
expect_refusal "seconds that overflow the clock" "SECONDS must be a whole number from 1 to 9223372036854775, not 9223372036854775807" \
    --monkey 1 9223372036854775807
expect_refusal "a negative seed" "SEED must be a whole number from 0 to 18446744073709551615, not -1" --monkey 1 5 -1
expect_refusal "a seed past 64 bits" "not 18446744073709551616" --monkey 1 5 18446744073709551616
expect_refusal "negative seconds" "SECONDS must be a whole number from 1 to" --monkey 1 -5
expect_refusal "no such level" "LEVEL must be a whole number from 1 to 5, not 6" --monkey 6 5
expect_refusal "a level with a sign" "LEVEL must be a whole number from 1 to 5, not +1" --monkey +1 5
exit $status
