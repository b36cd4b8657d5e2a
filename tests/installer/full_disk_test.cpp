// The installer onto a real full disk: the destination is a small tmpfs that
// with_full_disk.sh has mounted for this test program.
#include "tests/installer/installer_session.h"

namespace quib::test {
namespace {

// Larger than the whole disk; the files in front of it fit with room to spare.
constexpr LONGLONG OversizedFileBytes = 4LL << 20;
constexpr std::size_t OversizedRow = 6;  // 0.bm_, the first flag picture

std::wstring fullDiskFolder() {
    wchar_t folder[MAX_PATH] = L"";
    if (!GetEnvironmentVariableW(L"QUIB_FULL_DISK_DIR", folder, MAX_PATH))
        throw DriverError("QUIB_FULL_DISK_DIR not set: run this test through with_full_disk.sh");
    return folder;
}

TEST_F(Installer, FullDiskStopsTheInstallationAndRemovesTheIncompleteFile) {
    const std::wstring destination = fullDiskFolder();
    const HANDLE oversized = CreateFileW((copy + L"\\" + Rows[OversizedRow].source).c_str(), GENERIC_WRITE, 0, nullptr,
                                         CREATE_ALWAYS, 0, nullptr);
    LARGE_INTEGER size{};
    size.QuadPart = OversizedFileBytes;
    SetFilePointerEx(oversized, size, nullptr, FILE_BEGIN);
    SetEndOfFile(oversized);
    CloseHandle(oversized);

    start();
    setDestination(destination);
    postClick(button(L"OK"));  // existing destination: no question, "images" made
    const MessageBoxInfo error = expectBox(L"Disk full.");
    EXPECT_EQ(error.caption, L"Setup");
    for (std::size_t i = 0; i < std::size(Rows); ++i) {
        const std::wstring target = destination + L"\\" + Rows[i].target;
        if (i < OversizedRow)
            EXPECT_EQ(readBytes(target), readBytes(copy + L"\\" + Rows[i].source)) << narrow(Rows[i].target);
        else
            EXPECT_FALSE(exists(target)) << narrow(Rows[i].target);
    }
    EXPECT_FALSE(exists(startupItem));

    expectTheWayOut(error);
    postClick(button(L"Cancel"));
    pressButton(expectBox(L"Do You realy want to quit SETUP?"), IDOK);
    EXPECT_TRUE(installer->waitForExit());
}

}  // namespace
}  // namespace quib::test
