#pragma once
// The Windows side of where quibcalc.ini and pos.ini live (settings_folder.h): the rights
// of the process, the user's folder, the probe of the program folder and the making of the
// user's copy.
#include <string>

namespace quib {

// Where a run keeps quibcalc.ini and pos.ini.
struct SettingsPlace {
    std::wstring folder;
    // The user's copy of quibcalc.ini while the program folder serves only because no copy
    // could be made: once it is there, the place is resolved again. Empty otherwise.
    std::wstring awaitedCopy;
    // The user's quibcalc.ini, when it was found damaged just now: set aside under a dated
    // name beside it and taken anew from the program folder. Empty otherwise.
    std::wstring renewedCopy;
};

// The folder whose quibcalc.ini and pos.ini this run reads and writes, as
// chooseSettingsFolder decides it; the user's copy made or completed first when that is
// needed. A user's quibcalc.ini that is damaged (settingsFileDamaged) is set aside, never
// deleted, and copied anew, as a missing one is, when the program folder's file is whole.
SettingsPlace resolveSettingsFolder(const std::wstring& programFolder);

// Removes from folder what saves of quibcalc.ini and pos.ini cut short left: their
// temporary files (settings_io::isTemporaryName) last written more than a minute ago.
// A save under way writes its own within that time.
void removeLeftoverTemporaries(const std::wstring& folder);

// Whether the copy that place awaits has appeared: a single look at one file, and none
// when it awaits nothing.
bool awaitedCopyAppeared(const SettingsPlace& place);

// Whether the process runs with administrator rights (elevated, under UAC).
bool runsElevated();

// The user's own folder: roaming application data, "Quib\QuibCalculator". Empty when the
// system names no roaming application data folder.
std::wstring userSettingsFolder();

// Whether a file can be created in folder. The file tried is deleted as it is closed.
bool canCreateFileIn(const std::wstring& folder);

// Whether the user's folder, the "Quib" folder above it and the copy's files are free of
// links (reparse points), or do not exist: settings are never read or written through one.
bool freeOfLinks(const std::wstring& userFolder);

// Makes userFolder hold copies of programFolder's quibcalc.ini and pos.ini, each only when
// present in the program folder and missing from userFolder: nothing the user has is
// overwritten. A new copy is put together beside userFolder and takes its name in one
// step, and each file taken into an existing folder likewise, so a copy that fails halfway
// is never taken for the user's. The copies are writable, whatever the program folder's
// files are. True when userFolder holds quibcalc.ini afterwards, also when another start
// made it meanwhile.
bool makeUserCopy(const std::wstring& programFolder, const std::wstring& userFolder);

}  // namespace quib
