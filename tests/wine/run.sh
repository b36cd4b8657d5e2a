#!/usr/bin/env bash
# run.sh BUILD_DIR PROGRAM [ARGS...]
# Runs a Windows program under Wine in the build's own prefix (never ~/.wine).
# Starts a private Xvfb for the build when no DISPLAY is set.
set -euo pipefail
build=$(cd "$1" && pwd); shift
# shellcheck source=env.sh
. "$(dirname "$0")/env.sh" "$build"
quib_wine_ready
exec wine "$@"
