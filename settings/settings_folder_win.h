#pragma once
// The Windows side of where quibcalc.ini and pos.ini live (settings_folder.h): the user's
// folder, the probe of the program folder and the making of the user's copy.
#include <string>

namespace quib {

// The folder whose quibcalc.ini and pos.ini this run reads and writes, as
// chooseSettingsFolder decides it; made the user's copy first when that is needed.
std::wstring resolveSettingsFolder(const std::wstring& programFolder);

// The user's own folder: roaming application data, "Quib\QuibCalculator". Empty when the
// system names no roaming application data folder.
std::wstring userSettingsFolder();

// Whether a file can be created in folder. The file tried is deleted as it is closed.
bool canCreateFileIn(const std::wstring& folder);

// Makes userFolder hold copies of programFolder's quibcalc.ini and pos.ini, each only when
// present. The copy is put together beside userFolder and takes its name in one step, so a
// copy that fails halfway is never taken for the user's. True when userFolder exists
// afterwards, also when another start made it meanwhile.
bool makeUserCopy(const std::wstring& programFolder, const std::wstring& userFolder);

}  // namespace quib
