#!/usr/bin/env bash
# The layer check passes on the project and fails on a fixture whose lower
# layer includes and links a higher one, naming the file and line.
set -euo pipefail
check="$1"
root="$2"
fixture="$(dirname "$0")/fixture/layers"

"$check" "$root"

if out=$("$check" "$fixture"); then
  echo "the check passed a fixture that runs up the layers"
  exit 1
fi
echo "$out"
grep -qx 'game/progress/Account.h:5: game/progress may not include game/ai/Brain.h (game/ai)' <<<"$out"
grep -qx 'game/progress/CMakeLists.txt: game_progress may not link game_ai (game/ai)' <<<"$out"
# The downward include and link are fine.
! grep -q 'Brain.h:' <<<"$out"
! grep -q 'game_ai may not' <<<"$out"
