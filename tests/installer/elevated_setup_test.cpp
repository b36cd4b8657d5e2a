// The installer runs elevated, and so does the setup it starts: that setup writes the
// program folder's defaults, also where the user has a copy of their own, which it leaves
// alone.
#include "tests/installer/installer_session.h"

#include <filesystem>
#include <fstream>

#include "tests/setup/setup_session.h"

namespace quib::test {
namespace {

TEST_F(Installer, ElevatedSetupWritesTheProgramFolderAndNotTheUsersCopy) {
    const UserSettings userSettings;
    std::filesystem::create_directories(std::filesystem::path(userSettings.path()));
    const std::string usersOwn = settingsText(SettingsValues{});  // Germany
    std::ofstream(userSettings.path(L"quibcalc.ini").c_str(), std::ios::binary) << usersOwn;

    const std::wstring destination = testRoot + L"\\Quib\\QuibCalc";
    ASSERT_NO_FATAL_FAILURE(installChoosingJapan(destination));

    const std::string defaults = readBytes(destination + L"\\quibcalc.ini");
    EXPECT_NE(defaults.find("[currency]\r\n13\r\n"), std::string::npos) << defaults;
    EXPECT_EQ(userSettings.readFile(L"quibcalc.ini"), usersOwn);
}

}  // namespace
}  // namespace quib::test
