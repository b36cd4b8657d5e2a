#!/usr/bin/env bash
# instructions.sh PROGRAM: instructions per key press, counted by callgrind.
# Prints one line per case: "<instructions per press>\t<case>".
set -euo pipefail
program=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
repeats=$(valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out/dump" \
  "$program" 2>"$out/log" | sed -n 's/^repeats=//p')
[ -n "$repeats" ] || { cat "$out/log" >&2; exit 1; }
# Dumps are numbered in the order the cases ran.
for dump in $(ls -v "$out"/dump.*); do
  awk -v repeats="$repeats" '
    /^desc: Trigger: Client Request: / { sub(/^desc: Trigger: Client Request: /, ""); name = $0 }
    /^(summary|totals):/ { total = $2 }
    END { if (name != "") printf "%d\t%s\n", (total + repeats / 2) / repeats, name }' "$dump"
done
