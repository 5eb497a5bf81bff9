#!/bin/bash
# Every file a Markdown page of ours shows or links to must be in the source tree: a picture that
# is ignored, or made only in a build folder, shows as a broken image in every clone.
#   readme_files.sh SOURCE_DIR PAGE...
set -u
cd "$1" || exit 1
shift
status=0
# In a git checkout only files git keeps count (an ignored file on disk does not); elsewhere, as
# in an unpacked copy, the files on disk.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    in_tree() { git ls-files --error-unmatch -- "$1" >/dev/null 2>&1; }
else
    in_tree() { [[ -e $1 ]]; }
fi
for page in "$@"; do
    n=0
    # Inline links and pictures, [text](target) and ![alt](target), and HTML src="target".
    while read -r target; do
        target=${target%%#*}
        [[ -z $target || $target =~ ^[a-zA-Z][a-zA-Z0-9+.-]*: ]] && continue
        n=$((n + 1))
        file=$(dirname "$page")/$target
        in_tree "${file#./}" || { echo "FAIL: $page shows $target, which is not in the tree"; status=1; }
    done < <(grep -oE '\]\([^)[:space:]]+|src="[^"]+' "$page" | sed -E 's/^\]\(//; s/^src="//')
    echo "checked: $page, $n files"
done
exit $status
