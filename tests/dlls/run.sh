#!/usr/bin/env bash
# run.sh BUILD_DIR OBJDUMP TEST_PROGRAM [ARGS...]: runs the DLL test program under Wine as
# run-e2e.sh runs an end-to-end test, with the DLL names dll_names.sh gives for the stage's
# programs (against the prefix's system folder) in the file QUIB_DLL_NAMES, and those names
# taken native first: a DLL beside the program before the system's, as Windows searches.
# Wine reads these overrides from the environment its first process starts with, so they
# are set here, for the test program and the programs it starts.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
objdump=$2
shift 2
"$here/../wine/e2e-state.sh" "$build"
# shellcheck source=../wine/env.sh
. "$here/../wine/env.sh" "$build"
quib_wine_ready
list=$build/tests/dlls/dll_names.txt
bash "$here/dll_names.sh" "$objdump" "$here/../.." "$WINEPREFIX/drive_c/windows/system32" \
  "$build"/stage/{QuibCalculator,setup,installer,uninstall}.exe >"$list"
export QUIB_DLL_NAMES="Z:${list//\//\\}"
# Wine's key for a DLL is its name without ".dll"; other extensions stay.
planted=$(cut -d' ' -f2 "$list" | sort -u | sed 's/\.dll$//' | paste -sd, -)=n,b
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;$planted"
exec wine "$@"
