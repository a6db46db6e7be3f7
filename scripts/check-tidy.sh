#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over every source of a built tree (its
# compile_commands.json) and fails on any finding. Usage: scripts/check-tidy.sh [BUILD_DIR [JOBS]]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
jobs=${2:-$(nproc 2>/dev/null || echo 2)}
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# The SDL probe is meant not to compile.
sources='^(?!.*/tests/build_rules/includes_sdl\.cpp$)'
start=$SECONDS
if run-clang-tidy-14 -p "$build" -j "$jobs" -quiet "$sources" >"$log" 2>&1; then
  echo "clang-tidy: no findings ($((SECONDS - start)) s)"
  exit 0
fi
sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E -A3 '(error|warning): ' | grep -v ' warnings generated\.$' || cat "$log"
echo "clang-tidy: findings above ($((SECONDS - start)) s)" >&2
exit 1
