#!/usr/bin/env bash
# check_imports_test.sh OBJDUMP GOOD_PROGRAM RUNTIME_DLL_PROGRAM CONSOLE_PROGRAM DELAY_IMPORT_PROGRAM
#   SEH_HANDLER_PROGRAM NEWER_IMPORT_PROGRAM VERSION_TABLE
# Runs the imports check and the version check on known programs and expects their verdicts.
# The runtime DLL program is linked without the build's link options, so its header lacks
# the release flags.
set -uo pipefail
check="$(dirname "$0")/check_imports.sh"
versions="$(dirname "$0")/check_versions.sh"
objdump=$1
failures=0

expect() {  # expect STATUS PATTERN PROGRAM...
  local want=$1 pattern=$2 output status
  shift 2
  if [ -n "${script:-}" ]; then
    output=$(bash "$script" "$@" 2>&1)
  else
    output=$(bash "$check" "$objdump" "$@" 2>&1)
  fi
  status=$?
  echo "$output"
  if [ "$status" -ne "$want" ] || ! grep -Eq "$pattern" <<<"$output"; then
    echo "UNEXPECTED: exit status $status (wanted $want), output should match: $pattern"
    failures=$((failures + 1))
  fi
}

expect 0 "^ok: $2\$" "$2"
expect 1 "FAIL: .* needs the MinGW runtime DLL libstdc\+\+-6\.dll" "$3"
expect 1 "FAIL: .* needs the MinGW runtime DLL libgcc_s_dw2-1\.dll" "$3"
expect 1 "FAIL: .* subsystem '00000003', not 2" "$4"
expect 1 "FAIL: .* has a delay-import table for shell32\.dll \(slots at 0x[0-9a-f]+ in \.idata, (writable|read-only)\)" "$5"
expect 1 "FAIL: no programs to check"
expect 1 "FAIL: .*missing.exe does not exist" "$2" "$(dirname "$2")/missing.exe"
for lack in "lacks NO_SEH" "lacks TERMINAL_SERVER_AWARE" "names OS version 4\.0, not 6\.1" \
  "names subsystem version 4\.0, not 6\.1"; do
  expect 1 "FAIL: .* $lack\$" "$3"
done
expect 1 "FAIL: .* registers an SE handler, which NO_SEH forbids: .*%fs:0x0" "$6"

# The version check on the program that imports SetDefaultDllDirectories, with the table, with
# that function dated Windows 7, and without it.
newer=$7 table=$8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed 's/^\(kernel32\.dll SetDefaultDllDirectories\) .*/\1 6.1/' "$table" >"$work/as-7.txt"
grep -v '^kernel32\.dll SetDefaultDllDirectories ' "$table" >"$work/without.txt"
script=$versions
expect 1 "FAIL: .* imports kernel32\.dll SetDefaultDllDirectories from Windows 6\.2, newer than the minimum 6\.1" "$table" "$newer"
expect 0 "kernel32\.dll SetDefaultDllDirectories 6\.1\$" "$work/as-7.txt" "$newer"
expect 1 "FAIL: .* imports kernel32\.dll SetDefaultDllDirectories, which has no documented version" "$work/without.txt" "$newer"
expect 1 "FAIL: no programs to check" "$table"
exit $((failures > 0))
