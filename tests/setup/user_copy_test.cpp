// setup on its own in a program folder that cannot be written: it reads and writes the
// user's own copy, which it makes at its start; where no copy can be made either, it reads
// the program folder and its OK reports why the save fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/setup/setup_session.h"

namespace quib::test {
namespace {

class ReadOnlyProgramFolder : public ::testing::Test {
protected:
    ReadOnlyProgramFolder() { folder.writeFile(L"quibcalc.ini", settingsText(values)); }

    // Starts setup in the folder, made read-only before, and waits for its window.
    void startSetup() {
        setup.emplace(folder.path(L"setup.exe"), folder.path(), Rights::StandardUser);
        window.emplace(*setup, folder.path());
        window->waitForWindow();
    }
    void typeRate(const std::wstring& rate) {
        window->selectRateText();
        for (wchar_t key : rate) window->type(key);
    }

    const UserSettings userSettings;
    const ProgramFolder folder;
    SettingsValues values;  // Germany
    std::optional<ReadOnlyFolder> readOnly;
    std::optional<Process> setup;
    std::optional<SetupWindow> window;
};

TEST_F(ReadOnlyProgramFolder, SetupStartedFirstMakesTheUsersCopyAndSavesIntoIt) {
    readOnly.emplace(folder.path());
    startSetup();
    EXPECT_EQ(window->selectedCountry(), L"Germany");
    EXPECT_EQ(userSettings.files(), (std::vector<std::wstring>{L"pos.ini", L"quibcalc.ini"}));
    EXPECT_EQ(userSettings.readFile(L"quibcalc.ini"), folder.readFile(L"quibcalc.ini"));
    EXPECT_EQ(userSettings.readFile(L"pos.ini"), folder.readFile(L"pos.ini"));

    typeRate(L"2000000");
    clickAway(window->okButton());
    ASSERT_TRUE(setup->waitForExit()) << "setup did not end after OK";
    values.rate(2) = 2000000;
    EXPECT_EQ(userSettings.readFile(L"quibcalc.ini"), settingsText(values));
    values.rate(2) = SettingsValues().rate(2);
    EXPECT_EQ(folder.readFile(L"quibcalc.ini"), settingsText(values));
}

TEST_F(ReadOnlyProgramFolder, WithoutRoomForTheUsersCopySetupReadsTheProgramFolderAndReportsTheSave) {
    readOnly.emplace(folder.path());
    // The folder that would hold the copy, empty and read-only.
    const std::wstring vendorFolder = userSettings.path().substr(0, userSettings.path().find_last_of(L'\\'));
    std::filesystem::create_directory(std::filesystem::path(vendorFolder));
    const ReadOnlyFolder noCopy(vendorFolder);
    startSetup();
    EXPECT_EQ(window->selectedCountry(), L"Germany");
    EXPECT_EQ(window->rate(), std::to_wstring(values.rate(2)));
    EXPECT_FALSE(userSettings.exists());

    typeRate(L"2000000");
    postClick(window->okButton());
    answerErrorBox(*setup, "File access denied.");
    EXPECT_TRUE(IsWindowVisible(window->form));
    EXPECT_EQ(folder.readFile(L"quibcalc.ini"), settingsText(values));
    EXPECT_FALSE(userSettings.exists());
}

// The first `count` lines of a text whose lines end in CR LF.
std::string firstLines(const std::string& text, int count) {
    std::size_t end = 0;
    for (int line = 0; line < count; ++line) end = text.find("\r\n", end) + 2;
    return text.substr(0, end);
}

class DamagedUserCopy : public ReadOnlyProgramFolder, public ::testing::WithParamInterface<int> {};

// A user's quibcalc.ini that is damaged (empty, or cut short) is set aside beside itself,
// the date in its name, and taken anew from the program folder, with one box naming it;
// setup then shows and saves the program folder's values, not zeros.
TEST_P(DamagedUserCopy, IsSetAsideAndTakenAnew) {
    const std::string whole = settingsText(values);
    const std::string damaged = firstLines(whole, GetParam());
    std::filesystem::create_directories(std::filesystem::path(userSettings.path()));
    std::ofstream(userSettings.path(L"quibcalc.ini").c_str(), std::ios::binary) << damaged;
    readOnly.emplace(folder.path());
    setup.emplace(folder.path(L"setup.exe"), folder.path(), Rights::StandardUser);
    answerErrorBox(*setup, "The settings file \"" + narrow(userSettings.path(L"quibcalc.ini")) +
                               "\" was damaged: it has been set aside beside itself, with the date in its name, "
                               "and the settings of the program folder are used.");
    window.emplace(*setup, folder.path());
    window->waitForWindow();
    expectNoMessageBox(*setup, Millis(300));
    EXPECT_EQ(window->selectedCountry(), L"Germany");
    EXPECT_EQ(window->rate(), std::to_wstring(values.rate(2)));
    const std::vector<std::wstring> files = userSettings.files();
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0], L"pos.ini");
    EXPECT_EQ(files[1], L"quibcalc.ini");
    EXPECT_EQ(files[2].compare(0, 21, L"quibcalc.ini.damaged-"), 0) << narrow(files[2]);
    EXPECT_EQ(userSettings.readFile(files[2]), damaged);

    clickAway(window->okButton());
    ASSERT_TRUE(setup->waitForExit()) << "setup did not end after OK";
    EXPECT_EQ(userSettings.readFile(L"quibcalc.ini"), whole);
}

INSTANTIATE_TEST_SUITE_P(CutAfter, DamagedUserCopy, ::testing::Values(0, 10, 20),
                         [](const auto& info) { return std::to_string(info.param) + "Lines"; });

// Started from another folder (here an empty one that cannot be written either), setup
// still finds its files beside itself and makes the user's copy of those.
TEST_F(ReadOnlyProgramFolder, SetupStartedFromAnotherFolderUsesItsOwnProgramFolder) {
    readOnly.emplace(folder.path());
    setup.emplace(folder.path(L"setup.exe"), folder.path(L"images"), Rights::StandardUser);
    window.emplace(*setup, folder.path());
    window->waitForWindow();
    expectNoMessageBox(*setup, Millis(300));
    EXPECT_EQ(window->selectedCountry(), L"Germany");
    EXPECT_EQ(userSettings.files(), (std::vector<std::wstring>{L"pos.ini", L"quibcalc.ini"}));
    EXPECT_EQ(userSettings.readFile(L"quibcalc.ini"), folder.readFile(L"quibcalc.ini"));
}

// A user folder that is a link to another folder is not the user's copy: setup reads and
// saves the program folder, and nothing is written where the link points.
TEST(UserFolderThatIsALink, IsNotUsed) {
    const UserSettings userSettings;
    const ProgramFolder folder;
    SettingsValues values;  // Germany
    folder.writeFile(L"quibcalc.ini", settingsText(values));
    const ProgramFolder elsewhere;
    SettingsValues elsewhereValues;
    elsewhereValues.country = 14;  // USA
    elsewhere.writeFile(L"quibcalc.ini", settingsText(elsewhereValues));
    const std::string elsewhereBefore = elsewhere.readFile(L"quibcalc.ini");
    const std::wstring vendorFolder = userSettings.path().substr(0, userSettings.path().find_last_of(L'\\'));
    std::filesystem::create_directory(std::filesystem::path(vendorFolder));
    const HostLink link(userSettings.path(), elsewhere.path());

    Process setup(folder.path(L"setup.exe"), folder.path(), Rights::StandardUser);
    SetupWindow window(setup, folder.path());
    window.waitForWindow();
    EXPECT_EQ(window.selectedCountry(), L"Germany");
    window.selectRateText();
    for (wchar_t key : std::wstring(L"2000000")) window.type(key);
    clickAway(window.okButton());
    ASSERT_TRUE(setup.waitForExit()) << "setup did not end after OK";
    values.rate(2) = 2000000;
    EXPECT_EQ(folder.readFile(L"quibcalc.ini"), settingsText(values));
    EXPECT_EQ(elsewhere.readFile(L"quibcalc.ini"), elsewhereBefore);
}

}  // namespace
}  // namespace quib::test
