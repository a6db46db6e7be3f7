#!/usr/bin/env bash
# Records the built-in replays: every level of "Main Quest" is played by brixelo-sim with its inputs
# (tests/levels/<level-id>.inputs), the won run's replay replaces the level's one under
# resources/Replays/Main/<level>/, and the run's result, moves, diamonds, score and stars are written
# beside the replay test (tests/builtin-replays/<replay name>.expected), which checks that re-simulating
# the replay ends the same way.
#   scripts/record-builtin-replays.sh [BUILD_DIR]   (default: build)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
sim="$repo/${1:-build}/tools/brixelo-sim/brixelo-sim"
[[ -x $sim ]] || { echo "no simulator at $sim: build it first" >&2; exit 1; }
replays="$repo/resources/Replays/Main"
expected="$repo/tests/builtin-replays"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

mapfile -t levels < <(python3 -c 'import json, sys; print("\n".join(json.load(open(sys.argv[1]))["levels"]))' \
    "$repo/resources/Levels/Main/Main Quest.bytes")
for level in "${levels[@]}"; do
    id=$(tr 'A-Z ' 'a-z-' <<<"$level")
    out="$scratch/$id"
    last=$("$sim" --collection "Main/Main Quest" --level-name "$level" --inputs "$repo/tests/levels/$id.inputs" \
        --until-end --record-replay "$out" | tail -n 1)
    recorded=$(find "$out/Replays/Main/$level" -name '*.bytes' | head -n 1)
    [[ -n $recorded ]] || { echo "$level: not won, no replay" >&2; exit 1; }
    name=$(basename "$recorded" .bytes)
    for old in "$replays/$level"/*.bytes; do
        [[ -e $old ]] && rm -f "$old" "$expected/$(basename "$old" .bytes).expected"
    done
    mkdir -p "$replays/$level" "$expected"
    cp "$recorded" "$replays/$level/"
    python3 -c 'import json, sys; end = json.loads(sys.argv[1])
print(json.dumps({k: end[k] for k in ("result", "moves", "diamonds", "score", "stars")}))' "$last" \
        >"$expected/$name.expected"
    echo "$level: $name"
done
