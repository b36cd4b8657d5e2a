#!/usr/bin/env bash
# Renews the README's pictures of the calculator and of setup: builds the Windows programs
# and takes the pictures under Wine, at 96 dots per inch (docs/calculator.png, docs/setup.png)
# in the build's own prefix and display, and at 144 (docs/calculator-144.png,
# docs/setup-144.png) in the prefix of that scale. Setup fetches its rate from the rates
# server of the tests on 127.0.0.1.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
build="$root/build/windows"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$build" -j "$(nproc)" --target readme_screenshot setup_screenshot QuibCalculator setup quib_data
windows_path() { local path=${1//\//\\}; printf 'Z:%s' "$path"; }
for shot in 96:calculator 144:calculator-144 96:setup 144:setup-144; do
  name=${shot#*:}
  case $name in
  calculator*) program=readme_screenshot ;;
  setup*) program=setup_screenshot ;;
  esac
  (
    export QUIB_DPI=${shot%%:*}
    # shellcheck source=../tests/wine/env.sh
    . "$root/tests/wine/env.sh" "$build"
    quib_wine_ready
    QUIB_STAGE_DIR=$(windows_path "$build/stage") QUIB_RATES_SERVER="$root/tests/setup/rates_server.py" \
      QUIB_TEST_CERTIFICATES="$build/tests/setup/certificates" \
      wine "$build/tests/screenshot/$program.exe" "$(windows_path "$root/docs/$name.png")"
  )
  echo "wrote $root/docs/$name.png"
done
