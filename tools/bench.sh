#!/usr/bin/env bash
# Measures the programs and prints the figures; it passes or fails on nothing but its own
# run. Installs what is missing, builds the native and the Windows tree, then:
#   engine     each key press with Google Benchmark, and its instructions under callgrind
#   footprint  the size of each shipped program
#   desktop    the running calculator under Wine: start to tray icon against a floor
#              program, idle and repaint cost, handles, private memory (tools/bench-desktop.sh)
# Everything it printed is also kept in build/bench/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"

jobs=$(nproc)
build="$root/build"
out="$build/bench"
mkdir -p "$out"

echo "== building (log in $out/build.log)"
{
  cmake -S "$root" -B "$build/native" -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$build/native" -j "$jobs" --target quib_engine_bench quib_engine_instructions
  cmake -S "$root" -B "$build/windows" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake"
  cmake --build "$build/windows" -j "$jobs"
} >"$out/build.log" 2>&1 || { tail -n 40 "$out/build.log" >&2; exit 1; }

echo "== engine: time per key press (Google Benchmark)"
"$build/native/bench/engine/quib_engine_bench" --benchmark_min_time=0.2 | tee "$out/engine-time.txt"

echo "== engine: instructions per key press (callgrind)"
"$root/bench/engine/instructions.sh" "$build/native/bench/engine/quib_engine_instructions" |
  tee "$out/engine-instructions.txt"

echo "== footprint: shipped programs"
for program in QuibCalculator setup installer uninstall; do
  printf '%s\t%d KB\n' "$program.exe" $(( ($(stat -c %s "$build/windows/stage/$program.exe") + 1023) / 1024 ))
done | tee "$out/footprint.txt"

echo "== desktop: the running calculator under Wine"
if ! "$root/tools/bench-desktop.sh" "$build/windows" 2>"$out/desktop.log" | tee "$out/desktop.txt"; then
  tail -n 40 "$out/desktop.log" >&2
  exit 1
fi

echo "measured on $(date -u +%Y-%m-%d), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')" |
  tee "$out/machine.txt"
