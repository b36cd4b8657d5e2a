// A folder made read-only for a test, and the user's own settings folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/driver/driver.h"

namespace quib::test {
namespace {

bool canWriteInPlace(const std::wstring& file) {
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    CloseHandle(handle);
    return true;
}

std::wstring temporaryFolderList() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp) + L"quib-read-only-folders.txt";
}

TEST(ReadOnlyFolder, RefusesNewFilesRenamesAndWritesUntilItEnds) {
    const ProgramFolder folder(std::vector<std::wstring>{});
    folder.writeFile(L"note.txt", "note");
    std::filesystem::create_directory(std::filesystem::path(folder.path(L"images")));
    folder.writeFile(L"images\\0.bmp", "flag");
    const std::wstring note = folder.path(L"note.txt");
    const std::wstring moved = folder.path(L"moved.txt");
    {
        const ReadOnlyFolder readOnly(folder.path());
        EXPECT_FALSE(canCreateFileIn(folder.path()));
        EXPECT_FALSE(canWriteInPlace(note));
        EXPECT_FALSE(canCreateFileIn(folder.path(L"images")));
        EXPECT_FALSE(canWriteInPlace(folder.path(L"images\\0.bmp")));
        EXPECT_FALSE(MoveFileW(note.c_str(), moved.c_str()));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
        // Wine reports a delete as done when its server is yet to remove the file, which
        // then stays.
        DeleteFileW(note.c_str());
        EXPECT_EQ(folder.readFile(L"note.txt"), "note");
        // Noted for tests/wine/e2e-state.sh: the folder's Unix path on a line of its own.
        std::ifstream list(temporaryFolderList().c_str(), std::ios::binary);
        const std::string listed((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
        ASSERT_GE(listed.size(), 2u);
        const std::string lastLine = listed.substr(listed.rfind('\n', listed.size() - 2) + 1);
        const std::string name = narrow(folder.path().substr(folder.path().find_last_of(L'\\') + 1));
        EXPECT_EQ(lastLine.front(), '/') << listed;
        EXPECT_EQ(lastLine.substr(lastLine.rfind('/')), "/" + name + "\n") << listed;
        EXPECT_EQ(listed.find('\r'), std::string::npos) << listed;
    }
    EXPECT_TRUE(canCreateFileIn(folder.path()));
    EXPECT_TRUE(canWriteInPlace(note));
    EXPECT_TRUE(canWriteInPlace(folder.path(L"images\\0.bmp")));
    EXPECT_TRUE(MoveFileW(note.c_str(), moved.c_str()));
    EXPECT_EQ(folder.readFile(L"moved.txt"), "note");
}

TEST(ReadOnlyFolder, MissingFolderIsAnError) {
    const ProgramFolder folder(std::vector<std::wstring>{});
    EXPECT_THROW(ReadOnlyFolder(folder.path(L"missing")), DriverError);
}

TEST(UserSettings, RemovesTheCopyWhenMadeAndWhenItEnds) {
    std::wstring copy;
    {
        const UserSettings before;
        copy = before.path();
        std::filesystem::create_directories(std::filesystem::path(copy));
        std::ofstream(before.path(L"pos.ini").c_str()) << "[TPosSave]\r\n";
        EXPECT_TRUE(before.exists());
        EXPECT_EQ(before.files(), std::vector<std::wstring>{L"pos.ini"});
        const UserSettings next;
        EXPECT_FALSE(next.exists());
        std::filesystem::create_directories(std::filesystem::path(copy));
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(copy)));
    EXPECT_NE(copy.find(L"\\Quib\\QuibCalculator"), std::wstring::npos);
}

}  // namespace
}  // namespace quib::test
