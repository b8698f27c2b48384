#!/usr/bin/env bash
# The volumes a player saved apply from the first frame of the next start,
# before anyone touches the settings.
set -euo pipefail
game="$1"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --headless --data-dir "$data" --exec "sound volume 0.3" --exec "music volume 0.6" --exec quit >/dev/null
out=$("$game" --headless --data-dir "$data" --exec "sound volume" --exec "music volume" --exec quit)
echo "$out"
grep -qx 'sound volume 0.3' <<<"$out"
grep -qx 'music volume 0.6' <<<"$out"
