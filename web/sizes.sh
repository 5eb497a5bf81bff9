#!/bin/bash
# What the page loads: each file of the site with its size and its size compressed by gzip -9, and
# the totals (the fonts' licence is beside them but no page loads it).
#   web/sizes.sh [SITE]      (default build-web/site)
set -euo pipefail
site=${1:-$(dirname "$0")/../build-web/site}
cd "$site"
total=0 packed=0
for f in index.html page.js page.css murkdelve.js murkdelve.wasm fonts/*.ttf; do
    s=$(stat -c %s "$f") g=$(gzip -9 -c "$f" | wc -c)
    total=$((total + s)) packed=$((packed + g))
    printf '%-24s %9d bytes %9d gzip\n' "$f" "$s" "$g"
done
printf '%-24s %9d bytes %9d gzip\n' total "$total" "$packed"
