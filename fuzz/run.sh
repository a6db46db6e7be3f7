#!/usr/bin/env bash
# Builds the libFuzzer targets in build-fuzz (clang, sanitizers) and runs them.
#   fuzz/run.sh TARGET SECONDS   one target for SECONDS
#   fuzz/run.sh all SECONDS      every target at once, each for SECONDS; logs in build-fuzz/fuzz/logs
# New inputs go to build-fuzz/fuzz/corpus/TARGET, crashes to build-fuzz/fuzz/artifacts/TARGET; the
# committed seeds in fuzz/corpus/TARGET are only read.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
build="$repo/build-fuzz"
targets=(fuzz_archive_reader fuzz_level_reader fuzz_manifest_reader fuzz_replay_reader fuzz_settings_reader fuzz_statistics_reader fuzz_cloud_answers)

usage() {
    echo "usage: fuzz/run.sh TARGET|all SECONDS   (targets: ${targets[*]})" >&2
    exit 2
}

[[ $# -eq 2 && $2 =~ ^[1-9][0-9]*$ ]] || usage
if [[ $1 == all ]]; then
    selected=("${targets[@]}")
elif [[ " ${targets[*]} " == *" $1 "* ]]; then
    selected=("$1")
else
    usage
fi
seconds=$2

cmake -S "$repo" -B "$build" -G Ninja -DBRIXELO_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DBRIXELO_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target "${selected[@]}"

run() {
    local target=$1
    mkdir -p "$build/fuzz/corpus/$target" "$build/fuzz/artifacts/$target"
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$build/fuzz/artifacts/$target/" "$build/fuzz/corpus/$target" "$here/corpus/$target"
}

if [[ ${#selected[@]} -eq 1 ]]; then
    run "${selected[0]}"
    exit
fi

mkdir -p "$build/fuzz/logs"
pids=()
for target in "${selected[@]}"; do
    run "$target" >"$build/fuzz/logs/$target.log" 2>&1 &
    pids+=($!)
done
status=0
for i in "${!selected[@]}"; do
    if wait "${pids[$i]}"; then result=clean; else result=FAILED status=1; fi
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/fuzz/logs/${selected[$i]}.log" | grep -o '[0-9]*$' || echo "?")
    echo "${selected[$i]}: $result, $runs runs (log: build-fuzz/fuzz/logs/${selected[$i]}.log)"
done
exit $status
