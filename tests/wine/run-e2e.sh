#!/usr/bin/env bash
# run-e2e.sh BUILD_DIR PROGRAM [ARGS...]: runs an end-to-end test program as run.sh does, after
# undoing what an earlier one that was killed may have left (e2e-state.sh). The end-to-end
# tests take turns, so no other one runs meanwhile.
set -euo pipefail
here=$(dirname "$0")
"$here/e2e-state.sh" "$1"
exec "$here/run.sh" "$@"
