#!/usr/bin/env bash
# e2e-state.sh BUILD_DIR: undoes in the build's Wine prefix what an end-to-end test that was
# killed on its way leaves behind: the folders it made read-only (tests/driver/read_only_folder.cpp
# notes each one first) are made writable again, and the user's own copy of the settings is
# removed, which every later test would read instead of its own program folder.
set -euo pipefail
prefix="$(cd "$1" && pwd)/wineprefix"
shopt -s nullglob
for list in "$prefix"/drive_c/users/*/Temp/quib-read-only-folders.txt; do
  while IFS= read -r folder; do
    if [ -e "$folder" ]; then
      chattr -R -i "$folder"
    fi
  done <"$list"
  rm -f "$list"
done
rm -rf "$prefix"/drive_c/users/*/AppData/Roaming/Quib
