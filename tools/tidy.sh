#!/usr/bin/env bash
# tidy.sh NATIVE_BUILD WINDOWS_BUILD: clang-tidy over the project's own sources, the portable
# code from the native build's compile commands and the Windows code from the cross build's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
native=$1
windows=$2
gcc_cxx=/usr/lib/gcc/i686-w64-mingw32/12-posix/include/c++
windows_args=(--extra-arg=--target=i686-w64-mingw32
  "--extra-arg=-isystem$gcc_cxx" "--extra-arg=-isystem$gcc_cxx/i686-w64-mingw32" "--extra-arg=-isystem$gcc_cxx/backward")

sources() {  # the project's sources listed in a compile database, without third-party ones
  python3 - "$1" "$root" <<'PY'
import json, sys
db, root = sys.argv[1], sys.argv[2]
for entry in json.load(open(db)):
    f = entry["file"]
    if f.startswith(root + "/") and "/build/" not in f and "/fuzz/" not in f:
        print(f)
PY
}

status=0
sources "$native/compile_commands.json" | sort -u |
  xargs -r -P "$(nproc)" -n 4 clang-tidy -p "$native" --quiet 2>/dev/null >"$native/tidy.log" || status=1
windows_only=$(comm -13 <(sources "$native/compile_commands.json" | sort -u) <(sources "$windows/compile_commands.json" | sort -u))
if [ -n "$windows_only" ]; then
  printf '%s\n' "$windows_only" |
    xargs -r -P "$(nproc)" -n 4 clang-tidy -p "$windows" --quiet "${windows_args[@]}" 2>/dev/null >"$windows/tidy.log" || status=1
fi
if [ $status -ne 0 ]; then
  echo "clang-tidy findings:"
  grep -hE 'warning:|error:' "$native/tidy.log" "$windows/tidy.log" 2>/dev/null | sort -u
fi
exit $status
