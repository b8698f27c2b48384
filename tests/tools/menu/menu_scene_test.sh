#!/usr/bin/env bash
# Runs tools/menu/make_menu_scene.py in a scratch tree (it writes beside
# itself, under ../../content) and compares with the committed scene.
set -euo pipefail
root="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/tools/menu" "$scratch/content/scenes"
cp "$root/tools/menu/make_menu_scene.py" "$scratch/tools/menu/"
python3 "$scratch/tools/menu/make_menu_scene.py" >/dev/null
if ! cmp -s "$scratch/content/scenes/Menu.json" "$root/content/scenes/Menu.json"; then
  echo "content/scenes/Menu.json differs from the output of tools/menu/make_menu_scene.py:"
  diff -u "$root/content/scenes/Menu.json" "$scratch/content/scenes/Menu.json" | head -40
  exit 1
fi
