#!/usr/bin/env bash
# Runs a generator into a scratch file and fails, showing the difference,
# when the committed file is not what it writes: an edit by hand would be
# lost on the next run of the generator.
set -euo pipefail
generator="$1"
committed="$2"
scratch="$(mktemp)"
trap 'rm -f "$scratch"' EXIT
python3 "$generator" "$scratch" >/dev/null
diff -u "$committed" "$scratch"
