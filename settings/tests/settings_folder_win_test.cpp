// The Windows side of the settings folder on real folders. A program folder that cannot be
// written is the end-to-end tests' (tests/calculator/user_copy_test.cpp), since making one
// needs the host.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "settings/settings_folder_win.h"
#include "settings/core/tests/test_files.h"

namespace quib {
namespace {

using namespace test;
using Names = std::vector<std::string>;

std::wstring wide(const std::string& path) { return std::filesystem::u8path(path).wstring(); }

// The folder itself, without a trailing separator.
std::wstring folderPath(const TempFolder& folder) {
    std::wstring path = wide(folder.path(""));
    path.pop_back();
    return path;
}

class UserCopy : public ::testing::Test {
protected:
    UserCopy() {
        writeBytes(program.path("quibcalc.ini"), "[currency]\r\n2\r\n");
        writeBytes(program.path("pos.ini"), "[TPosSave]\r\nTop=7\r\n");
        writeBytes(program.path("setup.exe"), "not copied");
    }

    bool makeCopy() const { return makeUserCopy(folderPath(program), wide(user.path("Quib\\QuibCalculator"))); }
    std::string copied(const std::string& name) const { return readBytes(user.path("Quib\\QuibCalculator\\" + name)); }
    Names copiedNames() const {
        Names names;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::u8path(user.path("Quib\\QuibCalculator"))))
            names.push_back(entry.path().filename().u8string());
        std::sort(names.begin(), names.end());
        return names;
    }
    Names vendorFolder() const {
        Names names;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::u8path(user.path("Quib"))))
            names.push_back(entry.path().filename().u8string());
        return names;
    }

    TempFolder program{"quib-program-"};
    TempFolder user{"quib-user-"};
};

TEST_F(UserCopy, CopiesBothFilesByteForByteAndNothingElse) {
    ASSERT_TRUE(makeCopy());
    EXPECT_EQ(copiedNames(), (Names{"pos.ini", "quibcalc.ini"}));
    EXPECT_EQ(copied("quibcalc.ini"), readBytes(program.path("quibcalc.ini")));
    EXPECT_EQ(copied("pos.ini"), readBytes(program.path("pos.ini")));
    EXPECT_EQ(vendorFolder(), Names{"QuibCalculator"});
}

TEST_F(UserCopy, CopiesOnlyTheFilesThatArePresent) {
    std::filesystem::remove(std::filesystem::u8path(program.path("pos.ini")));
    ASSERT_TRUE(makeCopy());
    EXPECT_EQ(copiedNames(), Names{"quibcalc.ini"});
}

// A file that cannot be read leaves no copy, and nothing half made that a later start
// would take for one.
TEST_F(UserCopy, FileThatCannotBeReadLeavesNoCopy) {
    const HANDLE held = CreateFileW(wide(program.path("pos.ini")).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const bool made = makeCopy();
    CloseHandle(held);
    EXPECT_FALSE(made);
    EXPECT_EQ(vendorFolder(), Names{});
}

// Two starts at the same moment: the copy made first stands, and only its missing file is
// taken from the program folder.
TEST_F(UserCopy, CopyMadeMeanwhileByAnotherStartStands) {
    std::filesystem::create_directories(std::filesystem::u8path(user.path("Quib\\QuibCalculator")));
    writeBytes(user.path("Quib\\QuibCalculator\\quibcalc.ini"), "made first");
    ASSERT_TRUE(makeCopy());
    EXPECT_EQ(copied("quibcalc.ini"), "made first");
    EXPECT_EQ(copied("pos.ini"), readBytes(program.path("pos.ini")));
    EXPECT_EQ(copiedNames(), (Names{"pos.ini", "quibcalc.ini"}));
    EXPECT_EQ(vendorFolder(), Names{"QuibCalculator"});
}

// A folder of the user's that holds no quibcalc.ini is no copy yet: what is missing comes
// from the program folder, and what the user has stays.
TEST_F(UserCopy, FolderWithoutTheSettingsFileIsFilledInKeepingTheUsersFiles) {
    const struct {
        const char* name;
        Names before;
    } cases[] = {{"empty", {}}, {"only the position", {"pos.ini"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder home{"quib-user-"};
        const std::string copy = home.path("Quib\\QuibCalculator");
        std::filesystem::create_directories(std::filesystem::u8path(copy));
        for (const auto& name : c.before) writeBytes(home.path("Quib\\QuibCalculator\\" + name), "the user's");
        ASSERT_TRUE(makeUserCopy(folderPath(program), wide(copy)));
        EXPECT_EQ(readBytes(copy + "\\quibcalc.ini"), readBytes(program.path("quibcalc.ini")));
        EXPECT_EQ(readBytes(copy + "\\pos.ini"), c.before.empty() ? readBytes(program.path("pos.ini")) : "the user's");
    }
}

// An installer may leave the program folder's files read-only; the user's copies of them
// can be saved.
TEST_F(UserCopy, CopiesOfReadOnlyFilesCanBeWritten) {
    makeReadOnly(program.path("quibcalc.ini"));
    makeReadOnly(program.path("pos.ini"));
    ASSERT_TRUE(makeCopy());
    for (const char* name : {"quibcalc.ini", "pos.ini"}) {
        const DWORD attributes =
            GetFileAttributesW(wide(user.path(std::string("Quib\\QuibCalculator\\") + name)).c_str());
        ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << name;
        EXPECT_EQ(attributes & FILE_ATTRIBUTE_READONLY, 0u) << name;
    }
}

TEST_F(UserCopy, FolderThatCannotBeMadeIsNoCopy) {
    writeBytes(user.path("Quib"), "a file where the folder would be");
    EXPECT_FALSE(makeCopy());
}

TEST(CanCreateFileIn, AnExistingFolderAndLeavesNothingBehind) {
    const TempFolder folder;
    EXPECT_TRUE(canCreateFileIn(folderPath(folder)));
    EXPECT_EQ(folder.entries(), Names{});
}

TEST(CanCreateFileIn, NotAMissingFolder) {
    const TempFolder folder;
    EXPECT_FALSE(canCreateFileIn(wide(folder.path("missing"))));
}

TEST(UserSettingsFolder, LiesInTheRoamingApplicationData) {
    wchar_t roaming[MAX_PATH] = L"";
    ASSERT_NE(GetEnvironmentVariableW(L"APPDATA", roaming, MAX_PATH), 0u);
    EXPECT_EQ(userSettingsFolder(), std::wstring(roaming) + L"\\Quib\\QuibCalculator");
}

}  // namespace
}  // namespace quib
