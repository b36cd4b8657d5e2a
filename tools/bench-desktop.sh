#!/usr/bin/env bash
# bench-desktop.sh WINDOWS_BUILD: measures the running calculator under Wine and prints
# the figures as key=value lines (per-file figures carry the file name in brackets).
# Builds the bench and the floor program when needed. Fails only when the bench itself
# could not run, never on a figure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)

cmake --build "$build" -j "$(nproc)" --target quib_desktop_bench quib_floor >&2

# shellcheck source=../tests/wine/env.sh
. "$root/tests/wine/env.sh" "$build"
quib_wine_ready

windows_path() { local path=${1//\//\\}; printf 'Z:%s' "$path"; }

# Wine writes a traced program's trace to its Unix stderr, which the calculator inherits
# from the bench: the bench reads the files it opened from there.
trace="$build/bench/desktop-trace.log"
: >"$trace"
status=0
QUIB_STAGE_DIR=$(windows_path "$build/stage") QUIB_BENCH_TRACE=$(windows_path "$trace") \
  wine "$build/bench/quib_desktop_bench.exe" 2>"$trace" || status=$?
if [ "$status" -ne 0 ]; then
  grep -v ':trace:file:' "$trace" >&2 || true
  echo "bench-desktop.sh: the bench failed (exit code $status); Wine's output is in $trace" >&2
fi
exit "$status"
