#pragma once
// Where quibcalc.ini and pos.ini are read and written, decided at a program's start.
// A standard user cannot write a program folder below Program Files, so each user may
// have a copy of the two files of their own. Portable: the checks are the platform's.
#include <functional>

namespace quib {

enum class SettingsFolder {
    User,     // the user's own copy
    Program,  // the program folder
};

// What the decision asks, each only when it needs the answer, in this order.
struct SettingsFolderChecks {
    std::function<bool()> elevated;               // the process runs with administrator rights
    std::function<bool()> userCopyExists;         // the user's folder can be used and holds quibcalc.ini
    std::function<bool()> programFolderWritable;  // a file can be created there
    std::function<bool()> makeUserCopy;           // from the program folder's files; true when made
};

// The program folder for a process with administrator rights: what it writes is what every
// user starts from, and it follows nothing a user controls. Otherwise the user's copy when
// it exists; otherwise the program folder when a file can be created there; otherwise a
// user's copy made now, or the program folder when it cannot be made: its files are still
// read then, and a save reports why it fails.
SettingsFolder chooseSettingsFolder(const SettingsFolderChecks& checks);

}  // namespace quib
