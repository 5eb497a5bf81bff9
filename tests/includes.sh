#!/bin/bash
# The folders include one way down: every include of ours, in every source file of the tree, must
# be one that the table "Who may include whom" in HACKING.md allows, and no core folder may include
# an SDL header. The table is the rule; this check keeps the code and the table in step.
#   includes.sh SOURCE-DIR
set -euo pipefail
cd "$1"

# The table's rows: | `folder/` | `a/`, `b/` | ... ; a dash for none.
declare -A allowed
while IFS= read -r row; do
    folder=$(sed -E 's/^\| `([a-z]+)\/`.*/\1/' <<<"$row")
    may=$(cut -d'|' -f3 <<<"$row" | grep -oE '`[a-z]+/`' | tr -d '`/' | tr '\n' ' ' || true)
    allowed[$folder]=" $folder $may"
done < <(sed -n '/^## Who may include whom/,/^## /p' HACKING.md | grep -E '^\| `[a-z]+/` \|')
((${#allowed[@]})) || { echo "includes.sh: no table of folders in HACKING.md" >&2; exit 2; }

core=(ui sound shell levels engine app)
bad=0
while IFS= read -r file; do
    top=${file%%/*}
    [[ -n ${allowed[$top]+x} ]] || continue
    while IFS= read -r inc; do
        to=${inc%%/*}
        [[ -d $to ]] || continue # a header of the library's own, such as "gtest/gtest.h"
        if [[ ${allowed[$top]} != *" $to "* ]]; then
            echo "$file includes $inc: $top/ may not include $to/" >&2
            bad=1
        fi
    done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+)".*/\1/p' "$file")
    if [[ " ${core[*]} " == *" $top "* ]] && grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]+[<"]SDL' "$file"; then
        echo "$file includes SDL: $top/ is core, which knows no SDL" >&2
        bad=1
    fi
done < <(git ls-files --cached --others --exclude-standard "*.h" "*.cpp" 2>/dev/null || find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||')
exit $bad
