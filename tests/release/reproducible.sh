#!/usr/bin/env bash
# reproducible.sh FIRST_BUILD SECOND_BUILD: builds the Windows programs and the distribution
# medium of this tree once more, in SECOND_BUILD (made anew; a folder of another name and
# length than FIRST_BUILD), and compares them with FIRST_BUILD's byte for byte: the programs,
# their symbol files and every file of the medium. Only what the medium needs is built
# (no tests, no GoogleTest), so the second build is about a third of the first.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
first=$(cd "$1" && pwd)
second=$2
rm -rf "$second"
mkdir -p "$second"
second=$(cd "$second" && pwd)
# The same time as the first build, also when a commit came in between.
epoch=$(sed -n 's/^QUIB_SOURCE_DATE_EPOCH:INTERNAL=//p' "$first/CMakeCache.txt")
[ -n "$epoch" ] || { echo "FAIL: $first/CMakeCache.txt holds no QUIB_SOURCE_DATE_EPOCH" >&2; exit 1; }
SOURCE_DATE_EPOCH=$epoch cmake -S "$root" -B "$second" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >"$second/build.log" 2>&1 &&
  cmake --build "$second" -j "$(nproc)" --target quib_medium >>"$second/build.log" 2>&1 || {
  tail -n 30 "$second/build.log" >&2
  exit 1
}

status=0
compared=0
# compare FOLDER PATTERN: the files of FOLDER that match, in both builds.
compare() {
  local folder=$1 pattern=$2 list_first list_second file
  list_first=$(cd "$first/$folder" && find . -type f -name "$pattern" | sort)
  list_second=$(cd "$second/$folder" && find . -type f -name "$pattern" | sort)
  if [ "$list_first" != "$list_second" ]; then
    echo "FAIL: $folder holds other files in the two builds:"
    diff <(echo "$list_first") <(echo "$list_second") || true
    status=1
  fi
  for file in $list_first; do
    [ -f "$second/$folder/$file" ] || continue
    compared=$((compared + 1))
    if ! cmp -s "$first/$folder/$file" "$second/$folder/$file"; then
      echo "FAIL: $folder/${file#./} differs: $(cmp "$first/$folder/$file" "$second/$folder/$file" 2>&1 | head -n 1)"
      status=1
    fi
  done
}
compare stage '*.exe'
compare symbols '*.debug'
compare medium '*'
[ "$compared" -gt 0 ] || { echo "FAIL: nothing to compare"; status=1; }
[ "$status" -eq 0 ] && echo "reproducible: $compared files byte for byte the same in $first and $second"
exit "$status"
