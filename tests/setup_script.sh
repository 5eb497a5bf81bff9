#!/bin/bash
# The set-up script and the package test's exit path, with stand-ins for apt, sudo, CMake and
# ctest: both halves of "murkdelve.sh test" run even when the first fails, and the status says
# that one failed; apt installs what the tests need, also through sudo (which clears the
# environment) without asking questions; a user with neither root nor sudo is told in one
# sentence what to do; and the package test, stopped early, reports its own failure only.
#   setup_script.sh SOURCE_DIR
set -u
src=$(realpath "$1") status=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir -m 777 "$work/log"
stubs=$work/stubs
mkdir "$stubs"
stub() { # NAME BODY
    printf '#!/bin/bash\n%s\n' "$2" >"$stubs/$1"
    chmod 755 "$stubs/$1"
}
stub dpkg-query 'exit 1' # nothing is installed
stub apt-get 'echo "apt-get $* [DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-}]" >>'"$work/log/apt"
stub sudo 'exec env -i PATH="$PATH" "$@"' # as sudo does: a fresh environment
stub cmake 'exit 0'
stub ctest 'echo "$(basename "$PWD")" >>'"$work/log/ctest"'; [[ " $FAIL_IN " != *" $(basename "$PWD") "* ]]'
# The few programs the script itself calls, and no sudo.
for tool in dirname grep env basename tail sed; do ln -s "$(command -v $tool)" "$stubs/$tool"; done
cp "$src/murkdelve.sh" "$work/"
mkdir -m 777 "$work/build" "$work/build-asan" "$work/build-windows"
mkdir "$work/tests"
# The ports' own scripts, which fetch and build for the other systems.
mkdir -p "$work/tools/ports" "$work/packaging/windows"
printf '#!/bin/bash\necho /nonexistent/sdl-prefix\n' >"$work/tools/ports/sdl.sh"
printf '#!/bin/bash\nexit 0\n' >"$work/packaging/windows/make-dist.sh"
mkdir "$work/web"
printf '#!/bin/bash\necho web >>%s\n[[ " $FAIL_IN " != *" web "* ]]\n' "$work/log/ctest" >"$work/web/web.sh"
chmod 755 "$work/tools/ports/sdl.sh" "$work/packaging/windows/make-dist.sh" "$work/web/web.sh"

check() { # WHAT CONDITION...
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; echo "  status $rc; stderr: $err"; status=1; fi
}
as_user() { # COMMAND...: as a user who is not root
    if ((EUID == 0)); then setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; else "$@"; fi
}
run() { # [as_user] ARGS...: the script with the stand-ins; sets rc and err
    rm -f "$work/log"/*
    local who=()
    [[ $1 == as_user ]] && { who=(as_user); shift; }
    "${who[@]}" env -i PATH="$stubs" FAIL_IN="${FAIL_IN:-}" /bin/bash "$work/murkdelve.sh" "$@" \
        >"$work/log/out" 2>"$work/log/err"
    rc=$? err=$(<"$work/log/err")
}
halves() { [[ $(cat "$work/log/ctest" 2>/dev/null | tr '\n' ' ') == "build build-asan build-windows web " ]]; }

stub sudo 'exec env -i PATH="$PATH" "$@"'
for fail in "" build build-asan "build build-asan" build-windows web; do
    FAIL_IN=$fail run as_user test
    if [[ -z $fail ]]; then
        check "test: every part passes, status 0" eval 'halves && ((rc == 0))'
    else
        check "test: failing in \"$fail\", every part runs, status 1" eval 'halves && ((rc == 1))'
    fi
done

# Through sudo the setting still reaches apt, and what the tests need is installed.
run as_user play
check "sudo: apt installs file and lintian without asking" \
    eval 'grep -q "^apt-get install .* file .*lintian.*\[DEBIAN_FRONTEND=noninteractive\]$" "$work/log/apt"'
if ((EUID == 0)); then
    run play
    check "root: apt installs without asking" eval 'grep -q "^apt-get install .*\[DEBIAN_FRONTEND=noninteractive\]$" "$work/log/apt"'
fi

# No root and no sudo: one sentence on standard error, saying what to install and how.
rm "$stubs/sudo"
run as_user test
check "no sudo: status 1, one line naming apt-get install and the packages, apt not run" \
    eval '((rc == 1)) && [[ $(wc -l <<<"$err") == 1 && $err == *"apt-get install g++ "*"lintian"* && ! -e $work/log/apt ]]'

# The package test, stopped before it started its display: its own failure, nothing else.
stub cmake 'exit 1'
stub cpack 'exit 1'
stub dpkg-buildflags 'echo export CPPFLAGS= CXXFLAGS= LDFLAGS='
out=$(PATH="$stubs:$PATH" "$src/tests/package.sh" "$work/package-build" 2>&1)
rc=$? err=$out
check "package.sh stopped early: status 1, no error of its own exit path" \
    eval '((rc == 1)) && [[ $out != *"command not found"* && $out != *"unbound variable"* ]]'
exit $status
