#!/bin/bash
# The deb-src list that tools/ports/sdl.sh makes from a machine's apt sources, for a folder of apt
# configuration with each kind of entry it reads and skips.
set -euo pipefail
# shellcheck source=tools/ports/deb-src.sh
. "$(dirname "$0")/../../tools/ports/deb-src.sh"
etc=$(mktemp -d)
trap 'rm -rf "$etc"' EXIT
mkdir "$etc/sources.list.d"

cat >"$etc/sources.list.d/main.sources" <<'END'
# two addresses, two suites, an inline key
Types: deb deb-src
URIs: http://one.invalid/debian http://two.invalid/debian
Suites: stable stable-updates
Components: main contrib
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 -----END PGP PUBLIC KEY BLOCK-----

Types: deb
URIs: http://off.invalid/debian
Suites: stable
Components: main
Enabled: no

Types: deb
URIs: http://three.invalid/security
Suites: stable-security
Components: main
Signed-By: /usr/share/keyrings/three.gpg
END
cat >"$etc/sources.list.d/off.sources.disabled-by-admin" <<'END'
Types: deb
URIs: http://disabled.invalid/debian
Suites: stable
Components: main
END
echo 'deb http://disabled.invalid/list stable main' >"$etc/sources.list.d/off.list.disabled"
cat >"$etc/sources.list" <<'END'
# a comment
deb [arch=amd64 signed-by=/usr/share/keyrings/four.gpg] http://four.invalid/debian stable main # more
deb-src http://four.invalid/debian stable main
deb http://one.invalid/debian stable main contrib
deb http://flat.invalid/repo ./
END

expected='deb-src http://one.invalid/debian stable main contrib
deb-src http://one.invalid/debian stable-updates main contrib
deb-src http://two.invalid/debian stable main contrib
deb-src http://two.invalid/debian stable-updates main contrib
deb-src [signed-by=/usr/share/keyrings/three.gpg] http://three.invalid/security stable-security main
deb-src [signed-by=/usr/share/keyrings/four.gpg] http://four.invalid/debian stable main
deb-src http://flat.invalid/repo ./'
actual=$(machine_deb_src_lines "$etc")
if [[ $actual != "$expected" ]]; then
    echo "FAIL: deb-src lines differ (expected, then actual):"
    diff <(echo "$expected") <(echo "$actual") || true
    exit 1
fi

# With no source at all the list is empty (sdl.sh then stops with a message).
rm -f "$etc"/sources.list "$etc"/sources.list.d/*
[[ -z $(machine_deb_src_lines "$etc") ]] || {
    echo "FAIL: an empty apt configuration gave lines"
    exit 1
}
echo "ok"
