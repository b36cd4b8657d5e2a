#!/usr/bin/env bash
# check_versions.sh TABLE PROGRAM...
# Lists every function each program imports with the Windows version that brought it, from
# TABLE (windows_versions.txt: "dll function version" lines, from Microsoft's documentation),
# and fails for a function newer than Windows 7, the programs' stated minimum, and for one
# the table does not know (an undocumented function has no version to rely on). A newer
# function is looked up with GetProcAddress where it is needed, with a way for older systems.
set -euo pipefail
here=$(dirname "$0")
table=$1
shift
minimum=6.1
if [ $# -eq 0 ]; then
  echo "FAIL: no programs to check" >&2
  exit 1
fi

status=0
for program in "$@"; do
  if [ ! -f "$program" ]; then
    echo "FAIL: $program does not exist (not built?)"
    status=1
    continue
  fi
  # "dll function" for each import by name; "dll #ordinal" for one by ordinal.
  imports=$(python3 "$here/pe_imports.py" "$program")
  [ -n "$imports" ] || { echo "FAIL: $program imports nothing"; status=1; continue; }
  while read -r dll function; do
    version=$(awk -v d="$dll" -v f="$function" '!/^#/ && $1 == d && $2 == f { print $3; exit }' "$table")
    if [ -z "$version" ]; then
      echo "FAIL: $program imports $dll $function, which has no documented version in $(basename "$table")"
      status=1
    elif [ "$(printf '%s\n%s\n' "$version" "$minimum" | sort -V | tail -n 1)" != "$minimum" ]; then
      echo "FAIL: $program imports $dll $function from Windows $version, newer than the minimum $minimum: look it up with GetProcAddress"
      status=1
    else
      echo "$program $dll $function $version"
    fi
  done <<<"$imports"
done
exit $status
