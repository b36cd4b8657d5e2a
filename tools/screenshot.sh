#!/usr/bin/env bash
# Renews the README's picture of the calculator (docs/calculator.png): builds the Windows
# programs and takes the picture under Wine, in the build's own prefix and display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
build="$root/build/windows"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$build" -j "$(nproc)" --target readme_screenshot QuibCalculator quib_data
# shellcheck source=../tests/wine/env.sh
. "$root/tests/wine/env.sh" "$build"
quib_wine_ready
windows_path() { local path=${1//\//\\}; printf 'Z:%s' "$path"; }
QUIB_STAGE_DIR=$(windows_path "$build/stage") \
  wine "$build/tests/screenshot/readme_screenshot.exe" "$(windows_path "$root/docs/calculator.png")"
echo "wrote $root/docs/calculator.png"
