// The saves of setup and of the calculator's window position onto a real full disk: a
// small tmpfs that tests/installer/with_full_disk.sh mounts on the host for the run of this
// test program.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/errors.h"
#include "settings/core/settings.h"
#include "settings/core/tests/reference_file.h"
#include "settings/core/tests/test_files.h"
#include "ui/pos_saver.h"

namespace quib {
namespace {

using namespace test;

// The disk, emptied of what a test before left on it.
std::filesystem::path fullDiskFolder() {
    wchar_t folder[MAX_PATH] = L"";
    if (!GetEnvironmentVariableW(L"QUIB_FULL_DISK_DIR", folder, MAX_PATH))
        throw std::runtime_error("QUIB_FULL_DISK_DIR not set: run this test through with_full_disk.sh");
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
    return folder;
}

// Writes a file until the disk takes no more.
void fillDisk(const std::filesystem::path& filler) {
    const HANDLE file = CreateFileW(filler.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    const std::vector<char> block(4096, 'x');
    DWORD written = 0;
    while (WriteFile(file, block.data(), static_cast<DWORD>(block.size()), &written, nullptr) && written > 0) {
    }
    CloseHandle(file);
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().u8string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SaveOntoAFullDisk, ReportsTheFullDiskAndLeavesTheOldFile) {
    const std::filesystem::path folder = fullDiskFolder();
    const std::string path = (folder / "quibcalc.ini").u8string();
    const std::string oldText = joined(withLine(referenceLines(), 2, "12"));
    writeBytes(path, oldText);
    fillDisk(folder / "filler");

    const auto error = errorOf([&] { saveSetupSettings(path, referenceSettings()); });
    ASSERT_NE(error, std::nullopt);
    EXPECT_EQ(error->kind(), ErrorKind::InOut);
    EXPECT_EQ(error->code(), io::DiskFull);
    EXPECT_STREQ(error->what(), "Disk full");
    EXPECT_EQ(readBytes(path), oldText);
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"filler", "quibcalc.ini"}));
}

// A save cut short: the old file fills a whole page of the disk, and the new one needs more.
// Written in place, it would be cut at the end of that page; written beside it, it leaves
// the old file as it was.
TEST(PositionOntoAFullDisk, LeavesTheOldFile) {
    const std::filesystem::path folder = fullDiskFolder();
    std::string oldText = "[TPosSave]\r\nTop=1\r\nLeft=2\r\nWidth=103\r\nHeight=217\r\n[Notes]\r\nText=";
    oldText += std::string(4096 - oldText.size() - 2, 'x') + "\r\n";
    writeBytes((folder / "pos.ini").u8string(), oldText);
    fillDisk(folder / "filler");

    const HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 700, 50, 103, 217, nullptr, nullptr,
                                        GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    ui::TPosSaver saver;
    saver.IniFile = (folder / "pos.ini").wstring();
    saver.save(window);
    DestroyWindow(window);
    EXPECT_EQ(readBytes((folder / "pos.ini").u8string()), oldText);
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"filler", "pos.ini"}));
}

}  // namespace
}  // namespace quib
