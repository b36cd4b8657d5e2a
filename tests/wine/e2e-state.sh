#!/usr/bin/env bash
# e2e-state.sh BUILD_DIR: undoes in the build's Wine prefix what an end-to-end test that was
# killed on its way leaves behind: the folders it made read-only (tests/driver/read_only_folder.cpp
# notes each one first) are made writable again, the user's own copy of the settings is
# removed, which every later test would read instead of its own program folder, so is the
# machine's start-up folder, which every later installation would use, and what an
# installation made for the whole machine; the colours a high-contrast test saved before it
# put its scheme in are put back.
set -euo pipefail
# The prefix of the scale QUIB_DPI gives, as env.sh chooses it.
# shellcheck source=env.sh
. "$(dirname "$0")/env.sh" "$(cd "$1" && pwd)"
prefix=$WINEPREFIX
shopt -s nullglob
# A list stays until all of its folders are writable again, so that the next run tries again.
failed=0
for list in "$prefix"/drive_c/users/*/Temp/quib-read-only-folders.txt; do
  listed_failed=0
  while IFS= read -r folder; do
    # chattr takes no symbolic links.
    if [ -e "$folder" ] && ! find "$folder" \( -type d -o -type f \) -exec chattr -i {} +; then
      listed_failed=1
    fi
  done <"$list"
  if [ "$listed_failed" -eq 0 ]; then
    rm -f "$list"
  else
    failed=1
  fi
done
rm -rf "$prefix"/drive_c/users/*/AppData/Roaming/Quib
# The colours a high-contrast test saved (tests/high_contrast/with_scheme.sh) and could not put back.
saved="$prefix/quib-colours-before-high-contrast.reg"
if [ -f "$saved" ]; then
  path=${saved//\//\\}
  if wine reg import "Z:$path" >/dev/null 2>&1; then
    rm -f "$saved"
  else
    failed=1
  fi
fi
# The machine's start-up folder that a test of the installer sets (installer_test.cpp), noted
# first like the folders above: Wine has none of its own.
for note in "$prefix"/drive_c/users/*/Temp/quib-machine-startup.txt; do
  wine reg delete 'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' /v Startup /f \
    >/dev/null 2>&1 || true
  rm -f "$note"
done
# What an installation makes for the whole machine (installer_session.cpp notes it): its
# entry in the list of installed programs and the start-up item of all users, which would
# start a calculator from a test's folder at log-on.
for note in "$prefix"/drive_c/users/*/Temp/quib-installation.txt; do
  wine reg delete 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\QuibCalculator' /f /reg:32 \
    >/dev/null 2>&1 || true
  rm -f "$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/StartUp/QuibCalculator V1.0.lnk"
  rm -f "$note"
done
exit "$failed"
