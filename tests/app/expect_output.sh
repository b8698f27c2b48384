#!/usr/bin/env bash
# expect_output.sh PATTERN COMMAND...: runs COMMAND, passes when it exits 0
# and its stdout matches the extended regular expression PATTERN.
set -u
pattern=$1
shift
out=$("$@" 2>/dev/null)
status=$?
if [ $status -ne 0 ]; then
  echo "exit status $status"
  echo "$out"
  exit 1
fi
if ! printf '%s\n' "$out" | grep -Eq -- "$pattern"; then
  echo "output did not match: $pattern"
  echo "$out"
  exit 1
fi
