#!/bin/bash
# Runs every fuzz target under libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer.
#   tools/fuzz.sh [RUNS] [TARGET...]     RUNS defaults to ten million; targets: progress names script wav settings
# Builds build-fuzz with clang. New inputs that reach new code go to build-fuzz/corpus/TARGET;
# `tools/fuzz.sh merge` folds them, minimised, into the repository's corpus. A finding stops the
# run with the crashing input saved in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10000000}
if [[ $runs == merge ]]; then
    for t in progress names script wav settings; do
        [[ -d build-fuzz/corpus/$t ]] || continue
        mkdir -p "build-fuzz/merged-$t"
        build-fuzz/fuzz_$t -merge=1 "build-fuzz/merged-$t" "tests/fuzz/corpus/$t" "build-fuzz/corpus/$t" >/dev/null 2>&1
        rm -rf "tests/fuzz/corpus/$t" && mv "build-fuzz/merged-$t" "tests/fuzz/corpus/$t"
        echo "$t: $(ls "tests/fuzz/corpus/$t" | wc -l) inputs"
    done
    exit 0
fi
shift || true
targets=("$@")
((${#targets[@]})) || targets=(progress names script wav settings)
command -v clang++ >/dev/null || { echo "tools/fuzz.sh needs clang (apt-get install clang)" >&2; exit 2; }
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DMD_FUZZ=ON -DMD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz --target "${targets[@]/#/fuzz_}" md_sounds
for t in "${targets[@]}"; do
    mkdir -p "build-fuzz/corpus/$t"
    start=$(date +%s)
    (cd build-fuzz && "./fuzz_$t" -runs="$runs" -print_final_stats=1 \
        "corpus/$t" "../tests/fuzz/corpus/$t" 2>"fuzz-$t.log") || { echo "$t: FINDING, see build-fuzz/fuzz-$t.log"; exit 1; }
    done_runs=$(awk '/stat::number_of_executed_units/ {print $2}' "build-fuzz/fuzz-$t.log")
    echo "$t: $done_runs runs in $(( $(date +%s) - start )) s, no finding"
done
