#!/usr/bin/env bash
# check_imports_test.sh OBJDUMP GOOD_PROGRAM RUNTIME_DLL_PROGRAM CONSOLE_PROGRAM DELAY_IMPORT_PROGRAM
# Runs the imports check on four known programs and expects its verdicts.
set -uo pipefail
check="$(dirname "$0")/check_imports.sh"
objdump=$1
failures=0

expect() {  # expect STATUS PATTERN PROGRAM...
  local want=$1 pattern=$2 output status
  shift 2
  output=$(bash "$check" "$objdump" "$@" 2>&1)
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
exit $((failures > 0))
