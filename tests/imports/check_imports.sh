#!/usr/bin/env bash
# check_imports.sh OBJDUMP PROGRAM...
# Each program must start on a bare Windows: a 32-bit Windows GUI executable
# that imports only DLLs every Windows has, never a MinGW runtime DLL.
set -euo pipefail
objdump=$1
shift
if [ $# -eq 0 ]; then
  echo "FAIL: no programs to check" >&2
  exit 1
fi

allowed=" kernel32.dll user32.dll gdi32.dll comctl32.dll comdlg32.dll shell32.dll shlwapi.dll ole32.dll
  oleaut32.dll advapi32.dll gdiplus.dll msimg32.dll msvcrt.dll winmm.dll version.dll imm32.dll uxtheme.dll
  winspool.drv ws2_32.dll ntdll.dll "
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
      problems+=("imports $dll, which is not a Windows system DLL")
    fi
  done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$dump")
  if [ ${#problems[@]} -eq 0 ]; then
    echo "ok: $program"
  else
    for problem in "${problems[@]}"; do echo "FAIL: $program $problem"; done
    status=1
  fi
done
exit $status
