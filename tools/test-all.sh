#!/usr/bin/env bash
# Installs what is missing, builds every tree and runs every test:
#   native   the portable code and its unit tests (GCC)
#   asan     the same unit tests with AddressSanitizer and UndefinedBehaviorSanitizer
#   fuzz     libFuzzer targets (clang), each for a fixed time from its seed corpus
#   windows  everything for 32-bit Windows; CTest runs its tests under Wine
# and clang-tidy over all of the project's sources. Then the Windows programs and the medium
# are built again in another folder and compared byte for byte, and that medium is signed
# with a throwaway certificate and installed from.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"

jobs=$(nproc)
build="$root/build"
fuzz_seconds=${QUIB_FUZZ_SECONDS:-20}
failed=()

# Each stage's heading tells how long the run has taken so far.
stage() { echo "== $* (at ${SECONDS} s)"; }

configure() {  # configure DIR [cmake args...]
  local dir=$1
  shift
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "$@" >/dev/null
}

configure "$build/native"
cmake --build "$build/native" -j "$jobs"
configure "$build/asan" -DQUIB_SANITIZE=address,undefined
cmake --build "$build/asan" -j "$jobs"
CC=clang CXX=clang++ configure "$build/fuzz" -DQUIB_FUZZ=ON
cmake --build "$build/fuzz" -j "$jobs" --target quib_fuzzers
configure "$build/windows" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake"
cmake --build "$build/windows" -j "$jobs"

stage "native unit tests"
ctest --test-dir "$build/native" --output-on-failure -j "$jobs" || failed+=(native)
stage "unit tests with sanitizers"
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir "$build/asan" --output-on-failure -j "$jobs" || failed+=(asan)
stage "fuzzing, ${fuzz_seconds}s each"
"$root/tools/fuzz.sh" "$build/fuzz" "$fuzz_seconds" || failed+=(fuzz)
stage "clang-tidy"
"$root/tools/tidy.sh" "$build/native" "$build/windows" || failed+=(tidy)

stage "Windows tests under Wine"
# Wine's server and the private display are started by the first test and stopped here;
# one left over from an interrupted run is stopped first, so every run starts afresh.
# shellcheck source=../tests/wine/env.sh
. "$root/tests/wine/env.sh" "$build/windows"
quib_wine_stop
trap quib_wine_stop EXIT
ctest --test-dir "$build/windows" --output-on-failure -j "$jobs" || failed+=(windows)
stage "reproducible: the Windows programs and the medium built again in build/reproduced"
"$root/tests/release/reproducible.sh" "$build/windows" "$build/reproduced" || failed+=(reproducible)
stage "signed medium: signed, verified and installed from"
"$root/tests/release/signed_medium.sh" "$build/windows" "$build/reproduced" || failed+=(signed)

if [ ${#failed[@]} -ne 0 ]; then
  echo "FAILED: ${failed[*]} (after ${SECONDS} s)"
  exit 1
fi
echo "all test stages passed in ${SECONDS} s"
