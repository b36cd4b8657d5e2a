#!/usr/bin/env bash
# with_scheme.sh BUILD_DIR PROGRAM: runs a test program under Wine (as run-e2e.sh) with a
# high-contrast colour scheme in the prefix's HKCU\Control Panel\Colors, which Wine reads as
# each program starts, and puts the colours of before back however the test ends. A test
# killed on its way leaves the saved colours behind; e2e-state.sh puts them back.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
shift
# What an earlier test left undone first, the colours of a killed one among it.
"$here/../wine/e2e-state.sh" "$build"
# shellcheck source=../wine/env.sh
. "$here/../wine/env.sh" "$build"
quib_wine_ready
saved="$WINEPREFIX/quib-colours-before-high-contrast.reg"
windows_path() { local path=${1//\//\\}; printf 'Z:%s' "$path"; }
wine reg export 'HKCU\Control Panel\Colors' "$(windows_path "$saved")" /y >/dev/null 2>&1
restore() { wine reg import "$(windows_path "$saved")" >/dev/null 2>&1 && rm -f "$saved"; }
trap restore EXIT
wine reg import "$(windows_path "$here/scheme.reg")" >/dev/null 2>&1
"$here/../wine/run.sh" "$build" "$@"
