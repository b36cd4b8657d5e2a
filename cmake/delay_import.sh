#!/bin/sh
# delay_import.sh NM DLLTOOL IMPORT_LIBRARY DLL OUTPUT: a delay-load import library for DLL
# that offers the functions of its ordinary import library. A program linked with it loads
# DLL on the first call of one of them, not at its start.
set -eu
nm=$1 dlltool=$2 import=$3 dll=$4 out=$5
def=$out.def
{
  echo "LIBRARY $dll"
  echo EXPORTS
  "$nm" "$import" | sed -n 's/^[0-9a-f]* T _\(.*\)$/\1/p' | sort -u
} >"$def"
# -k: the DLL exports the names without their "@bytes" suffix.
"$dlltool" -k -d "$def" -y "$out"
