#!/usr/bin/env bash
# Installs what is missing, builds the Windows programs and starts the calculator under Wine
# from its program folder. The calculator starts hidden: click its tray icon to show it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
build="$root/build/windows"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$build" -j "$(nproc)"
stage="$build/stage"
if [ ! -f "$stage/QuibCalculator.exe" ]; then
  echo "QuibCalculator.exe has not been built yet; built everything that exists in $build." >&2
  exit 1
fi
# shellcheck source=../tests/wine/env.sh
. "$root/tests/wine/env.sh" "$build"
quib_wine_ready
echo "Running QuibCalculator under Wine on display $DISPLAY (prefix $WINEPREFIX)."
cd "$stage"
exec wine QuibCalculator.exe
