#!/bin/bash
# What the runner must not report as success: a snapshot it could not write, and a folder given
# as the script. Both end with status 2 and a message.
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
exit $status
