#!/usr/bin/env bash
# Every scene and template of the content loads without a warning or an
# error about its own text: a misspelt key or a number outside an
# enumeration leaves a default in place that nobody would notice in play.
# Usage: content_loads_test.sh GAME CONTENT_DIR
set -euo pipefail
game="$1"
content="$2"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
log="$data/log"

# The test scenes under scenes/tests hold their faults on purpose.
for file in "$content"/scenes/*.json; do
  scene=$(basename "$file" .json)
  [[ "$scene" == build ]] && continue
  "$game" --headless --data-dir "$data" --scene "$scene" --frames 2 >>"$log" 2>&1
done
spawns=()
while IFS= read -r file; do
  path=${file#"$content"/}
  spawns+=(--exec "spawn ${path%.json} 0 0 0")
done < <(find "$content/templates" -name '*.json' | sort)
"$game" --headless --data-dir "$data" --scene Sandbox "${spawns[@]}" --exec quit >>"$log" 2>&1

if grep -E "^\[(warning|error)\] .*(scenes|templates)/" "$log"; then
  echo "content that does not read as written (above)"
  exit 1
fi
echo "${#spawns[@]} template spawns and every scene loaded clean"
