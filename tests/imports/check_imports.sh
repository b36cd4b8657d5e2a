#!/usr/bin/env bash
# check_imports.sh OBJDUMP PROGRAM...
# Each program must start on a bare Windows: a 32-bit Windows GUI executable
# that imports only DLLs every Windows has, never a MinGW runtime DLL. And only
# known DLLs, which Windows maps from its own copies, with their dependents,
# and never looks for beside the program (and ntdll, which every process has).
# It has no delay-import table: the delay-load helper writes into it at the
# first call (a fault where the linker made that section read-only) and
# searches the program's folder; a DLL that is loaded later is loaded with
# LoadLibraryExW from the system folder. Its header has the flags of a release
# (pe_header.py), and since it says NO_SEH, no code in it registers an SE handler:
# no instruction reaches the handler chain's head at %fs:0 (C++ exceptions unwind
# with DWARF tables here).
set -euo pipefail
here=$(dirname "$0")
objdump=$1
shift
if [ $# -eq 0 ]; then
  echo "FAIL: no programs to check" >&2
  exit 1
fi

# The known DLLs of every Windows from 7 on (Session Manager\KnownDLLs), and ntdll.
allowed=" kernel32.dll user32.dll gdi32.dll comdlg32.dll shell32.dll shlwapi.dll ole32.dll oleaut32.dll
  advapi32.dll msvcrt.dll imm32.dll ws2_32.dll psapi.dll setupapi.dll ntdll.dll "
allowed=$(tr -s ' \n' ' ' <<<"$allowed")
runtime='^(libstdc\+\+|libgcc|libwinpthread|libssp|libatomic|libgomp|libquadmath)'

status=0
for program in "$@"; do
  if [ ! -f "$program" ]; then
    echo "FAIL: $program does not exist (not built?)"
    status=1
    continue
  fi
  dump=$("$objdump" -p "$program")
  problems=()
  format=$(sed -n 's/.*file format //p' <<<"$dump" | head -n 1)
  [ "$format" = pei-i386 ] || problems+=("file format '$format', not pei-i386")
  subsystem=$(awk '$1 == "Subsystem" { print $2 }' <<<"$dump")
  [ "$subsystem" = 00000002 ] || problems+=("subsystem '$subsystem', not 2 (Windows GUI)")
  while read -r dll; do
    lower=${dll,,}
    if [[ $lower =~ $runtime ]]; then
      problems+=("needs the MinGW runtime DLL $dll: link it statically")
    elif [[ $allowed != *" $lower "* ]]; then
      problems+=("imports $dll, which is not a known DLL of every Windows")
    fi
  done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$dump")
  while read -r problem; do
    problems+=("$problem")
  done < <(python3 "$here/pe_header.py" "$program")
  while read -r address instruction; do
    problems+=("registers an SE handler, which NO_SEH forbids: $instruction at $address")
  done < <("$objdump" -d --no-show-raw-insn "$program" |
    sed -n 's/^ *\([0-9a-f]*\):[[:space:]]*\(.*%fs:0x0\([^0-9a-fx].*\)\?\)$/\1 \2/p')
  while read -r dll section address access; do
    problems+=("has a delay-import table for $dll (slots at $address in $section, $access): load it with LoadLibraryExW")
  done < <(python3 "$here/delay_imports.py" "$program")
  if [ ${#problems[@]} -eq 0 ]; then
    echo "ok: $program"
  else
    for problem in "${problems[@]}"; do echo "FAIL: $program $problem"; done
    status=1
  fi
done
exit $status
