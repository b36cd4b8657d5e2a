#!/usr/bin/env bash
# Compiles an HTML Help project with chmcmd, then zeroes the two time stamps chmcmd takes
# from the clock (in the ITSF header and in the #SYSTEM file), so each build gives the same bytes.
# Usage: chm.sh CHMCMD PROJECT.hhp OUTFILE   (OUTFILE's name is the project's "Compiled file")
set -euo pipefail
. "$(dirname "$0")/chmfile.sh"
chmcmd=$1
project=$(realpath "$2")
chm=$3

mkdir -p "$(dirname "$chm")"
rm -f "$chm"
status=0
log=$( (cd "$(dirname "$chm")" && "$chmcmd" "$project") 2>&1) || status=$?
# A warning means a missing page or a broken link: the help must not ship with one.
if ((status != 0)) || [ ! -f "$chm" ] || grep -q "^Warning" <<<"$log"; then
  echo "$log" >&2
  rm -f "$chm"
  exit 1
fi

zero4() {
  printf '\0\0\0\0' | dd of="$chm" bs=1 seek="$1" conv=notrunc status=none
}

zero4 16
records=$(chm_system_records "$chm")
stamp=$(awk '$2 == 10 && $3 == 4 { print $1 }' <<<"$records")
[ -n "$stamp" ] || { echo "no time stamp record in the #SYSTEM file of $chm" >&2; exit 1; }
zero4 "$stamp"
