#!/usr/bin/env bash
# stack_guard.sh BUILD_DIR NM OBJDUMP TEST_PROGRAM: runs the canary test under Wine with the
# address of __stack_chk_guard in each shipped program (relative to its image base), read from
# the program's symbol file, in QUIB_STACK_GUARDS.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1 nm=$2 objdump=$3 test_program=$4
guards=()
for program in QuibCalculator setup installer uninstall; do
  symbols=$build/symbols/$program.exe.debug
  address=$("$nm" "$symbols" | awk '$3 == "___stack_chk_guard" { print $1 }')
  [ -n "$address" ] || { echo "stack_guard.sh: no ___stack_chk_guard in $symbols" >&2; exit 1; }
  base=$("$objdump" -p "$symbols" | awk '$1 == "ImageBase" { print $2 }')
  guards+=("$program.exe=$(printf '%x' $((0x$address - 0x$base)))")
done
export QUIB_STACK_GUARDS
QUIB_STACK_GUARDS=$(IFS=';'; echo "${guards[*]}")
exec bash "$here/../wine/run-e2e.sh" "$build" "$test_program"
