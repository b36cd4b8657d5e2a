#pragma once
// What the uninstaller takes away: the installation's files and folders in its
// destination, its start-up items and its uninstall key, and the user's own settings.
#include <string>
#include <vector>

namespace quib::uninstaller {

// Removes the files of the file table from destination (a full folder path), then its
// "images" folder and the destination itself where they are empty, the start-up items
// (the common Startup folder's shortcut, the Program Manager's item in the start-up group)
// and the uninstall key. Nothing is removed through a link: a link stays as it is.
// Returns what could not be removed, each named by its path. Throws AppError when the
// destination itself cannot be held (a link, a folder others can change): nothing is
// removed then.
std::vector<std::string> removeInstallation(const std::string& destination);

// Removes the user's own copy of the settings (quibcalc.ini and pos.ini in
// %APPDATA%\Quib\QuibCalculator) and its folders where they are then empty; nothing
// through a link. Returns what could not be removed.
std::vector<std::string> removeUserSettings();

}  // namespace quib::uninstaller
