// A program folder that cannot be written, as below Program Files for a standard user: the
// calculator reads and writes the user's own copy of quibcalc.ini and pos.ini, made from the
// program folder's files at the first start. A folder that can be written is used as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "tests/calculator/calculator.h"

namespace quib::test {
namespace {

std::set<std::wstring> entriesOf(const std::wstring& folder) {
    std::set<std::wstring> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(folder)))
        names.insert(entry.path().wstring());
    return names;
}

void waitForSettingsApplied(const Calculator& calculator) {
    waitFor([&] { return calculator.rect().right - calculator.rect().left == kAppliedWidth; }, "the settings applied");
}

void exitAndWait(const Calculator& calculator) {
    calculator.chooseFromMenu(MenuItem::Exit);
    ASSERT_TRUE(calculator.process.waitForExit());
}

const char kPosition[] = "[TPosSave]\r\nTop=300\r\nLeft=400\r\nWidth=103\r\nHeight=217\r\n";

struct SeedCase {
    const char* name;
    bool withPosition;
    std::vector<std::wstring> copied;
    POINT shownAt;
};

void PrintTo(const SeedCase& seed, std::ostream* out) { *out << seed.name; }

class FirstStart : public ::testing::TestWithParam<SeedCase> {};

TEST_P(FirstStart, SeedsTheUsersCopyFromTheProgramFolderByteForByte) {
    const SeedCase& seed = GetParam();
    const UserSettings userSettings;
    const ProgramFolder folder;
    // USD, so that a conversion shows which rate was read.
    folder.writeFile(L"quibcalc.ini", settingsWith(folder.readFile(L"quibcalc.ini"), {{2, "14"}}));
    if (seed.withPosition) {
        folder.writeFile(L"pos.ini", kPosition);
    } else {
        folder.removeFile(L"pos.ini");
    }
    const ReadOnlyFolder readOnly(folder.path());

    const Calculator calculator(folder, {}, Rights::StandardUser);
    waitForSettingsApplied(calculator);
    expectNoMessageBox(calculator.process, Millis(300));
    ASSERT_TRUE(userSettings.exists());
    EXPECT_EQ(userSettings.files(), seed.copied);
    for (const std::wstring& file : seed.copied) EXPECT_EQ(userSettings.readFile(file), folder.readFile(file));

    calculator.execute();
    EXPECT_EQ(calculator.rect().left, seed.shownAt.x);
    EXPECT_EQ(calculator.rect().top, seed.shownAt.y);
    calculator.activate();
    calculator.typeKeys("100D");
    EXPECT_EQ(calculator.displayText(), L"108");
}

INSTANTIATE_TEST_SUITE_P(ProgramFolderFiles, FirstStart,
                         ::testing::Values(SeedCase{"Both", true, {L"pos.ini", L"quibcalc.ini"}, {400, 300}},
                                           SeedCase{"NoPositionFile", false, {L"quibcalc.ini"}, {529, 132}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadOnlyProgramFolder, ExitWritesTheUsersPositionAndTheNextStartComesBackThere) {
    const UserSettings userSettings;
    const ProgramFolder folder;
    const std::string shippedPosition = folder.readFile(L"pos.ini");
    const ReadOnlyFolder readOnly(folder.path());
    {
        const Calculator calculator(folder, {}, Rights::StandardUser);
        calculator.execute();
        SetWindowPos(calculator.form, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        postClick(calculator.button(L"X"));
        exitAndWait(calculator);
    }
    EXPECT_EQ(userSettings.readFile(L"pos.ini"), "[TPosSave]\r\nTop=200\r\nLeft=300\r\nWidth=103\r\nHeight=217\r\n");
    EXPECT_EQ(folder.readFile(L"pos.ini"), shippedPosition);

    const Calculator again(folder, {}, Rights::StandardUser);
    again.execute();
    EXPECT_EQ(again.rect().left, 300);
    EXPECT_EQ(again.rect().top, 200);
    expectNoMessageBox(again.process, Millis(300));
}

// A user folder without quibcalc.ini, as a setup ended before a copy was made can leave it
// (empty, or holding only the user's position), is filled in from the program folder; the
// user's own file stays.
TEST(ReadOnlyProgramFolder, UserFolderWithoutTheSettingsFileIsFilledIn) {
    const struct {
        const char* name;
        bool withPosition;
    } cases[] = {{"empty", false}, {"only the position", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const UserSettings userSettings;
        const ProgramFolder folder;
        folder.writeFile(L"quibcalc.ini", settingsWith(folder.readFile(L"quibcalc.ini"), {{2, "14"}}));
        std::filesystem::create_directories(std::filesystem::path(userSettings.path()));
        if (c.withPosition) std::ofstream(userSettings.path(L"pos.ini").c_str(), std::ios::binary) << kPosition;
        const ReadOnlyFolder readOnly(folder.path());

        const Calculator calculator(folder, {}, Rights::StandardUser);
        waitForSettingsApplied(calculator);
        expectNoMessageBox(calculator.process, Millis(300));
        EXPECT_EQ(userSettings.files(), (std::vector<std::wstring>{L"pos.ini", L"quibcalc.ini"}));
        EXPECT_EQ(userSettings.readFile(L"quibcalc.ini"), folder.readFile(L"quibcalc.ini"));
        EXPECT_EQ(userSettings.readFile(L"pos.ini"), c.withPosition ? kPosition : folder.readFile(L"pos.ini"));
        calculator.activate();
        calculator.typeKeys("100D");
        EXPECT_EQ(calculator.displayText(), L"108");
    }
}

// The names in the user's copy that begin with `start`.
std::vector<std::wstring> filesStartingWith(const UserSettings& userSettings, const std::wstring& start) {
    std::vector<std::wstring> found;
    for (const std::wstring& name : userSettings.files())
        if (name.compare(0, start.size(), start) == 0) found.push_back(name);
    return found;
}

// A user's quibcalc.ini that is damaged (empty, or cut short) is set aside beside itself,
// the date in its name, and taken anew from the program folder, with one box naming it.
TEST(ReadOnlyProgramFolder, DamagedUserCopyIsSetAsideAndTakenAnew) {
    for (const int lines : {0, 10, 20}) {
        SCOPED_TRACE(std::to_string(lines) + " lines");
        const UserSettings userSettings;
        const ProgramFolder folder;
        const std::string programFile = settingsWith(folder.readFile(L"quibcalc.ini"), {{2, "14"}});
        folder.writeFile(L"quibcalc.ini", programFile);
        std::string damaged;
        for (std::size_t at = 0, line = 0; line < static_cast<std::size_t>(lines); ++line) {
            const std::size_t end = programFile.find("\r\n", at) + 2;
            damaged += programFile.substr(at, end - at);
            at = end;
        }
        std::filesystem::create_directories(std::filesystem::path(userSettings.path()));
        std::ofstream(userSettings.path(L"quibcalc.ini").c_str(), std::ios::binary) << damaged;
        const ReadOnlyFolder readOnly(folder.path());

        const Calculator calculator(folder, {}, Rights::StandardUser);
        const MessageBoxInfo box = waitForMessageBox(calculator.process);
        EXPECT_EQ(box.caption, L"QuibCalculator");
        EXPECT_EQ(box.text, L"The settings file \"" + userSettings.path(L"quibcalc.ini") +
                                L"\" was damaged: it has been set aside beside itself, with the date in its name, "
                                L"and the settings of the program folder are used.");
        pressButton(box, IDOK);
        waitForSettingsApplied(calculator);
        expectNoMessageBox(calculator.process, Millis(300));
        EXPECT_EQ(userSettings.readFile(L"quibcalc.ini"), programFile);
        const std::vector<std::wstring> setAside = filesStartingWith(userSettings, L"quibcalc.ini.damaged-");
        ASSERT_EQ(setAside.size(), 1u);
        EXPECT_EQ(setAside[0].size(), std::wstring(L"quibcalc.ini.damaged-20261227-223015").size());
        EXPECT_EQ(userSettings.readFile(setAside[0]), damaged);
        calculator.activate();
        calculator.typeKeys("100D");
        EXPECT_EQ(calculator.displayText(), L"108");
    }
}

// The program folder is probed without leaving anything in it, and no copy is made.
TEST(WritableProgramFolder, KeepsTheSettingsBesideTheProgram) {
    const UserSettings userSettings;
    const ProgramFolder folder;
    folder.writeFile(L"pos.ini", kPosition);
    const std::set<std::wstring> before = entriesOf(folder.path());
    {
        const Calculator calculator(folder, {}, Rights::StandardUser);
        waitForSettingsApplied(calculator);
        calculator.execute();
        EXPECT_EQ(calculator.rect().left, 400);
        EXPECT_EQ(entriesOf(folder.path()), before);
        SetWindowPos(calculator.form, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        postClick(calculator.button(L"X"));
        exitAndWait(calculator);
    }
    EXPECT_EQ(folder.readFile(L"pos.ini"), "[TPosSave]\r\nTop=200\r\nLeft=300\r\nWidth=103\r\nHeight=217\r\n");
    EXPECT_EQ(entriesOf(folder.path()), before);
    EXPECT_FALSE(userSettings.exists());
}

}  // namespace
}  // namespace quib::test
