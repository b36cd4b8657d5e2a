// setup's save onto a real full disk: a small tmpfs that tests/installer/with_full_disk.sh
// mounts on the host for the run of this test program.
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

namespace quib {
namespace {

using namespace test;

std::filesystem::path fullDiskFolder() {
    wchar_t folder[MAX_PATH] = L"";
    if (!GetEnvironmentVariableW(L"QUIB_FULL_DISK_DIR", folder, MAX_PATH))
        throw std::runtime_error("QUIB_FULL_DISK_DIR not set: run this test through with_full_disk.sh");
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
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().u8string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"filler", "quibcalc.ini"}));
}

}  // namespace
}  // namespace quib
