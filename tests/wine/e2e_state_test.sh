#!/usr/bin/env bash
# e2e_state_test.sh: e2e-state.sh on a prefix laid out as a killed test leaves it: listed
# folders still read-only (one holding a symbolic link, one gone since), and the user's copy.
# Needs root, as chattr does.
set -uo pipefail
state="$(dirname "$0")/e2e-state.sh"
build=$(mktemp -d)
temp="$build/wineprefix/drive_c/users/someone/Temp"
roaming="$build/wineprefix/drive_c/users/someone/AppData/Roaming"
cleanup() {
  find "$build" \( -type d -o -type f \) -exec chattr -i {} + 2>/dev/null
  rm -rf "$build"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

mkdir -p "$temp/quib-1/images" "$roaming/Quib/QuibCalculator" "$roaming/Other"
echo note >"$temp/quib-1/images/0.bmp"
ln -s /tmp "$temp/quib-1/link"
echo "[TPosSave]" >"$roaming/Quib/QuibCalculator/pos.ini"
printf '%s\n' "$temp/quib-1" "$temp/quib-gone" >"$temp/quib-read-only-folders.txt"
find "$temp/quib-1" \( -type d -o -type f \) -exec chattr +i {} + || fail "could not make the folder read-only"
touch "$temp/quib-1/new" 2>/dev/null && fail "the folder made read-only can be written"

bash "$state" "$build" || fail "e2e-state.sh ended with $?"
touch "$temp/quib-1/new" || fail "the listed folder is still read-only"
echo more >>"$temp/quib-1/images/0.bmp" || fail "the file in the listed folder is still read-only"
[ -e "$temp/quib-read-only-folders.txt" ] && fail "the list is still there"
[ -e "$roaming/Quib" ] && fail "the user's copy is still there"
[ -d "$roaming/Other" ] || fail "another folder of the roaming data is gone"

# A folder that stays read-only keeps its list for the next run, and the run fails.
mkdir -p "$temp/quib-2"
echo "$temp/quib-2" >"$temp/quib-read-only-folders.txt"
mkdir -p "$build/refusing"
printf '#!/bin/sh\nexit 1\n' >"$build/refusing/chattr"
chmod +x "$build/refusing/chattr"
PATH="$build/refusing:$PATH" bash "$state" "$build" && fail "e2e-state.sh passed though a folder stayed read-only"
[ -e "$temp/quib-read-only-folders.txt" ] || fail "the list of a folder that stayed read-only is gone"

# The machine's start-up folder a test noted is removed with Wine's reg, and so is the note.
echo "HKLM Startup" >"$temp/quib-machine-startup.txt"
mkdir -p "$build/recording"
printf '#!/bin/sh\necho "$*" >>"%s"\n' "$build/wine-calls" >"$build/recording/wine"
chmod +x "$build/recording/wine"
PATH="$build/recording:$PATH" bash "$state" "$build" >/dev/null
grep -q '^reg delete HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders /v Startup /f$' \
  "$build/wine-calls" 2>/dev/null || fail "the machine's start-up folder was not removed: $(cat "$build/wine-calls" 2>/dev/null)"
[ -e "$temp/quib-machine-startup.txt" ] && fail "the note of the machine's start-up folder is still there"

# What a noted installation made for the whole machine: its uninstall key, with Wine's reg,
# and the start-up item of all users.
startup="$build/wineprefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/StartUp"
mkdir -p "$startup"
echo item >"$startup/QuibCalculator V1.0.lnk"
echo item >"$startup/Another.lnk"
echo "installation" >"$temp/quib-installation.txt"
rm -f "$build/wine-calls"
PATH="$build/recording:$PATH" bash "$state" "$build" >/dev/null
grep -q '^reg delete HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\QuibCalculator /f /reg:32$' \
  "$build/wine-calls" 2>/dev/null || fail "the uninstall key was not removed: $(cat "$build/wine-calls" 2>/dev/null)"
[ -e "$startup/QuibCalculator V1.0.lnk" ] && fail "the start-up item of all users is still there"
[ -e "$startup/Another.lnk" ] || fail "another start-up item is gone"
[ -e "$temp/quib-installation.txt" ] && fail "the note of the installation is still there"

[ "$failures" -eq 0 ] && echo ok
exit $((failures > 0))
