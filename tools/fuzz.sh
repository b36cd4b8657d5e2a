#!/usr/bin/env bash
# fuzz.sh BUILD_DIR [SECONDS]: runs every fuzzer of the build for SECONDS (default 20) from
# its seed corpus in fuzz/corpus/. A crash leaves its input in BUILD_DIR/fuzz-artifacts/.
# Each fuzzer is one process; as many run at once as there are cores, so each gets its full
# time on a core of its own however many cores there are.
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
    rm -rf "$dir"
    mkdir -p "$dir"
    grep -v '^#' "$root/fuzz/corpus/$name.hex" | while read -r line; do
      [ -n "$line" ] || continue
      n=$((n + 1))
      printf '%b' "$(sed 's/../\\x&/g' <<<"$line")" >"$dir/seed$n"
    done
    echo "$dir"
  else
    echo "$root/fuzz/corpus/$name"
  fi
}

fuzz() {  # fuzz FUZZER: one fuzzer's run, logged in the work folder; marks its failure there
  local name
  name=$(basename "$1" _fuzz)
  mkdir -p "$work/$name"
  rm -f "$work/$name.failed"
  echo "fuzzing $name for ${seconds}s"
  "$1" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
    -artifact_prefix="$artifacts/$name-" "$work/$name" "$(seeds "$name")" >"$work/$name.log" 2>&1 ||
    touch "$work/$name.failed"
}
export -f seeds fuzz
export root work artifacts seconds

fuzzers=("$build"/fuzz/*_fuzz)
if [ ! -x "${fuzzers[0]}" ]; then
  echo "fuzz.sh: no fuzzers in $build/fuzz" >&2
  exit 2
fi
printf '%s\0' "${fuzzers[@]}" | xargs -0 -n 1 -P "$(nproc)" bash -c 'fuzz "$1"' fuzz

status=0
for fuzzer in "${fuzzers[@]}"; do
  name=$(basename "$fuzzer" _fuzz)
  if [ -e "$work/$name.failed" ]; then
    echo "FAILED: $name (see $work/$name.log and $artifacts)"
    tail -n 30 "$work/$name.log"
    status=1
  fi
done
exit $status
