#!/usr/bin/env bash
# Renews the README's pictures of the calculator: builds the Windows programs and takes
# the pictures under Wine, at 96 dots per inch (docs/calculator.png) in the build's own
# prefix and display, and at 144 (docs/calculator-144.png) in the prefix of that scale.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
build="$root/build/windows"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$build" -j "$(nproc)" --target readme_screenshot QuibCalculator quib_data
windows_path() { local path=${1//\//\\}; printf 'Z:%s' "$path"; }
for shot in 96:calculator.png 144:calculator-144.png; do
  (
    export QUIB_DPI=${shot%%:*}
    # shellcheck source=../tests/wine/env.sh
    . "$root/tests/wine/env.sh" "$build"
    quib_wine_ready
    QUIB_STAGE_DIR=$(windows_path "$build/stage") \
      wine "$build/tests/screenshot/readme_screenshot.exe" "$(windows_path "$root/docs/${shot#*:}")"
  )
  echo "wrote $root/docs/${shot#*:}"
done
