#!/usr/bin/env bash
# expect_output.sh [--status N] PATTERN COMMAND...: runs COMMAND, passes when
# it exits with status N (0 unless given) and its stdout matches the
# extended regular expression PATTERN.
set -u
expected_status=0
if [ "${1:-}" = "--status" ]; then
  expected_status=$2
  shift 2
fi
pattern=$1
shift
out=$("$@" 2>/dev/null)
status=$?
if [ $status -ne "$expected_status" ]; then
  echo "exit status $status, expected $expected_status"
  echo "$out"
  exit 1
fi
if ! printf '%s\n' "$out" | grep -Eq -- "$pattern"; then
  echo "output did not match: $pattern"
  echo "$out"
  exit 1
fi
