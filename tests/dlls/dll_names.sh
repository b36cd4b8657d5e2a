#!/usr/bin/env bash
# dll_names.sh OBJDUMP SOURCE_DIR SYSTEM_DIR PROGRAM...: for each program, the DLLs it can
# load that a test can plant beside it, one "program name" line each (lower case).
#
# The names: every DLL of the programs' import tables, every DLL their sources load by name
# (loadSystemLibrary(L"...")), and what those import in turn (as the system folder's DLLs in
# SYSTEM_DIR say), which the system looks for where it found the DLL that imports them. Left
# out for a program are the DLLs loaded with it, before its first instruction runs: its
# imports and what those import in turn. Windows takes those from its known DLLs, together with
# their dependents (the imports check holds the programs to known DLLs); Wine has no such
# list, so a copy planted under one of those names would test Wine, not the program.
set -euo pipefail
objdump=$1 sources=$2 system=$3
shift 3

imports() {  # imports FILE: the DLL names of its import table
  "$objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '[:upper:]' '[:lower:]'
}

loaded_by_name=$(grep -rhoE --include='*.cpp' '(LoadLibrary(Ex)?W|loadSystemLibrary)\(L"[^"]+"' "$sources"/{calculator,setup,installer,uninstaller,ui,settings,common} |
  sed 's/.*L"\([^"]*\)"/\1/' | tr '[:upper:]' '[:lower:]' | sort -u)
if [ -z "$loaded_by_name" ]; then
  echo "dll_names.sh: the sources load no DLL by name: is $sources the source tree?" >&2
  exit 1
fi
own_imports=$(for program in "$@"; do imports "$program"; done | sort -u)

# closure NAME...: the DLLs named and what they import in turn, found in the system folder.
closure() {
  declare -A found=()
  local todo=$* next dll file
  while [ -n "$todo" ]; do
    next=
    for dll in $todo; do
      [ -n "${found[$dll]:-}" ] && continue
      found[$dll]=1
      file=$(find "$system" -maxdepth 1 -iname "$dll" -print -quit)
      [ -n "$file" ] && next="$next $(imports "$file" | tr '\n' ' ')"
    done
    todo=$next
  done
  printf '%s\n' "${!found[@]}"
}
late=$(closure $loaded_by_name)
# Wine's user32 loads imm32 as every program starts, through the program's folder (Windows
# maps it from its known DLLs): a copy planted there tests Wine, not the program.
loaded_by_wine="imm32.dll"

for program in "$@"; do
  declare -A with_program=()
  for dll in $(closure $(imports "$program")) $loaded_by_wine; do with_program[$dll]=1; done
  for dll in $(printf '%s\n' $own_imports $late | sort -u); do
    [ -n "${with_program[$dll]:-}" ] || echo "$(basename "$program") $dll"
  done
  unset with_program
done
