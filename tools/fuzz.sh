#!/usr/bin/env bash
# fuzz.sh BUILD_DIR [SECONDS]: runs every fuzzer of the build for SECONDS (default 20) from
# its seed corpus in fuzz/corpus/. A crash leaves its input in BUILD_DIR/fuzz-artifacts/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
seconds=${2:-20}
work="$build/fuzz-work"
artifacts="$build/fuzz-artifacts"
mkdir -p "$work" "$artifacts"

seeds() {  # the seed folder of a fuzzer; hex listings are turned into binary seeds
  local name=$1
  if [ -f "$root/fuzz/corpus/$name.hex" ]; then
    local dir="$work/$name-seeds" n=0
    mkdir -p "$dir"
    grep -v '^#' "$root/fuzz/corpus/$name.hex" | while read -r line; do
      [ -n "$line" ] || continue
      n=$((n + 1))
      printf '%s' "$line" | xxd -r -p >"$dir/seed$n"
    done
    echo "$dir"
  else
    echo "$root/fuzz/corpus/$name"
  fi
}

status=0
for fuzzer in "$build"/fuzz/*_fuzz; do
  name=$(basename "$fuzzer" _fuzz)
  mkdir -p "$work/$name"
  echo "fuzzing $name for ${seconds}s"
  if ! "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
      -artifact_prefix="$artifacts/$name-" "$work/$name" "$(seeds "$name")" >"$work/$name.log" 2>&1; then
    echo "FAILED: $name (see $work/$name.log and $artifacts)"
    tail -n 30 "$work/$name.log"
    status=1
  fi
done
exit $status
