#!/usr/bin/env bash
# tidy.sh NATIVE_BUILD WINDOWS_BUILD: clang-tidy over the project's own sources, each file with
# the compile commands of every build that compiles it: the portable code and its tests hold
# branches for both platforms. The Windows build's files are analysed as i686 MinGW code,
# with the cross compiler's C++ library and MinGW's Windows headers.
# Runs one clang-tidy per file on every core; each file's report is kept in BUILD/tidy/. Then
# checks that every source is laid out as .clang-format says.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
native=$(cd "$1" && pwd)
windows=$(cd "$2" && pwd)

# compile_database files|compiler BUILD: the project's sources in the build's compile database
# (not GoogleTest's, nothing generated in a build folder), or the compiler of its C++ sources.
compile_database() {
  python3 - "$1" "$2" "$root" <<'PY'
import json, os, shlex, sys
what, build, root = sys.argv[1:]
entries = {}
for entry in json.load(open(os.path.join(build, "compile_commands.json"))):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    relative = os.path.relpath(path, root)
    if not relative.startswith("..") and relative.split(os.sep)[0] != "build" and not path.startswith(build + os.sep):
        entries[path] = entry
if what == "files":
    print("\n".join(sorted(entries)))
else:
    entry = next(e for path, e in sorted(entries.items()) if path.endswith(".cpp"))
    print((entry.get("arguments") or shlex.split(entry["command"]))[0])
PY
}

# clang brings its own compiler headers; from the cross compiler it takes the C++ library
# folders and, as its sysroot, the folder above the one holding windows.h.
cross_cxx=$(compile_database compiler "$windows")
windows_args=("--extra-arg=--target=$("$cross_cxx" -dumpmachine)")
sysroot=
while read -r dir; do
  dir=$(realpath "$dir")
  case $dir in */c++ | */c++/*) windows_args+=("--extra-arg=-isystem$dir") ;; esac
  if [ -f "$dir/windows.h" ]; then sysroot=$(dirname "$dir"); fi
done < <("$cross_cxx" -x c++ -E -v - </dev/null 2>&1 |
  sed -n '/^#include <...> search starts here:/,/^End of search list\./s/^ //p')
if [ -z "$sysroot" ]; then
  echo "tidy.sh: $cross_cxx searches no folder with windows.h" >&2
  exit 2
fi
windows_args+=("--extra-arg=--sysroot=$sysroot")

rm -rf "$native/tidy" "$windows/tidy"
mkdir -p "$native/tidy" "$windows/tidy"
failures="$windows/tidy/failed-files"
: >"$failures"

# analyse native|windows FILE: one file's report into the build's tidy/ folder.
analyse() {
  local build=$native extra=()
  if [ "$1" = windows ]; then
    build=$windows
    mapfile -t extra <<<"$windows_extra_args"
  fi
  local relative
  relative=$(realpath --relative-to="$root" "$2")
  # Test code runs in full on every test run; the path analysis of its test macros would be
  # most of the time spent here, so it walks the programs' code only. The check of optional
  # accesses does not follow ASSERT_TRUE either (.clang-tidy says more).
  case /$relative in */tests/*) extra+=("--checks=-clang-analyzer-*,-bugprone-unchecked-optional-access") ;; esac
  local log="$build/tidy/${relative//\//_}.log"
  clang-tidy -p "$build" --quiet "${extra[@]}" "$2" >"$log" 2>&1 || echo "$2: see $log" >>"$failures"
}
export -f analyse
windows_extra_args=$(printf '%s\n' "${windows_args[@]}")
export root native windows failures windows_extra_args

native_files=$(compile_database files "$native")
windows_files=$(compile_database files "$windows")
if [ -z "$native_files" ] || [ -z "$windows_files" ]; then
  echo "tidy.sh: a compile database lists none of the project's sources" >&2
  exit 2
fi
{
  while read -r file; do printf 'windows\0%s\0' "$file"; done <<<"$windows_files"
  while read -r file; do printf 'native\0%s\0' "$file"; done <<<"$native_files"
} | xargs -0 -n 2 -P "$(nproc)" bash -c 'analyse "$@"' analyse

echo "clang-tidy: $(wc -l <<<"$windows_files") Windows and $(wc -l <<<"$native_files") native sources"
if [ -s "$failures" ]; then
  echo "clang-tidy findings:"
  grep -hE '^[^ ].*(warning|error):' "$native"/tidy/*.log "$windows"/tidy/*.log | sort -u || true
  echo "files with findings or failures:"
  sort "$failures"
  exit 1
fi

# The sources are laid out as .clang-format says (tables stand between clang-format off and on).
cd "$root"
if ! git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror 2>"$native/tidy/format.log"; then
  echo "clang-format: these sources differ from .clang-format (clang-format -i fixes them):"
  grep -o '^[^:]*\.\(cpp\|h\)' "$native/tidy/format.log" | sort -u
  exit 1
fi
echo "clang-format: every source as .clang-format lays it out"
