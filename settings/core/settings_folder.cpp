#include "settings/core/settings_folder.h"

namespace quib {

SettingsFolder chooseSettingsFolder(const SettingsFolderChecks& checks) {
    if (checks.elevated()) return SettingsFolder::Program;
    if (checks.userCopyExists()) return SettingsFolder::User;
    if (checks.programFolderWritable()) return SettingsFolder::Program;
    return checks.makeUserCopy() ? SettingsFolder::User : SettingsFolder::Program;
}

}  // namespace quib
