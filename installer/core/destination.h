#pragma once
// The texts from which the installer's destination and start-up group are made.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quib::installer {

constexpr const char* ProductSubfolder = "Quib\\QuibCalc";

// The program-files folder followed by "\Quib\QuibCalc".
std::string defaultDestination(const std::string& programFilesPath);

// The destination's text in front of the first "Quib\QuibCalc" (case-sensitive);
// empty when it holds none.
std::string browseFolderOf(const std::string& destination);

// folder and "Quib\QuibCalc" joined by exactly one backslash.
std::string withProductSubfolder(const std::string& folder);

// A destination the installer takes: a folder path from a drive ("C:\Quib") or a
// network share ("\\server\share\Quib"), without the characters no folder name
// holds. Nothing, "C:", "Quib" or "\Quib" name the root or the current folder of a
// drive, whichever is current at the time, and are not. Nor are the system's own
// forms "\\.\..." and "\\?\..." (devices such as pipes, volumes, any NT name),
// nor a path with a device name such as "NUL" or "COM1" as a component.
bool isFullFolderPath(const std::string& path);

// The plain form of a destination typed in the long-path form of a drive or share
// folder: "\\?\C:\Quib" is "C:\Quib", "\\?\UNC\server\share\Quib" is
// "\\server\share\Quib". The long form takes "." and ".." and names ending in a
// blank or a dot literally, where the plain form would not: such a text, and every
// other text, stays as it is (and every other "\\?\" form is refused above).
std::string plainFolderPath(const std::string& path);

// One name of a folder inside another: not empty, no separator, not "." or "..",
// none of the characters no file name holds, no blank or dot at its end (the
// system drops those), no device name.
bool isPlainFolderName(const std::string& name);

// The folders a full folder path passes through, from the first below its drive
// or share to the path itself: "C:\A\B\" gives "C:\A" and "C:\A\B".
std::vector<std::string> foldersOnPath(const std::string& path);

// The way an installation takes to its destination: the protected folder it starts from
// and the folders after it, in order, the destination last. The protected folder is the
// deepest of protectedFolders that the full folder path lies in or is, or else the root
// of its drive ("C:\\") or share ("\\\\server\\share\\"), as the path spells it.
struct Way {
    std::string protectedFolder;
    std::vector<std::string> folders;
};
Way wayTo(const std::string& destination, const std::vector<std::string>& protectedFolders);

// Whether path is folder or lies below it; both full paths, compared without
// regard to ASCII case or the kind of separator.
bool liesIn(const std::string& path, const std::string& folder);

// The last component of the start-up folder's path: everything up to and
// including each backslash dropped.
std::string startupGroupName(const std::string& startupFolder);

// Replaces each %NAME% whose variable is set; unset names and lone percent
// signs stay as they are, like the system's expansion of REG_EXPAND_SZ values.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;
std::string expandEnvironmentVariables(const std::string& text, const EnvironmentLookup& lookup);

}  // namespace quib::installer
