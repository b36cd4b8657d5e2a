#!/usr/bin/env bash
# Installs what is missing, builds the native and the Windows tree, and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"

jobs=$(nproc)
native="$root/build/native"
windows="$root/build/windows"

cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$native" -j "$jobs"
cmake -S "$root" -B "$windows" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$windows" -j "$jobs"

status=0
ctest --test-dir "$native" --output-on-failure -j "$jobs" || status=1
# Wine, its server and the private display are started by the first test and stopped here.
# shellcheck source=../tests/wine/env.sh
. "$root/tests/wine/env.sh" "$windows"
trap quib_wine_stop EXIT
ctest --test-dir "$windows" --output-on-failure -j "$jobs" || status=1
exit $status
