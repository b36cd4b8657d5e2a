// The installer onto a real full disk: the destination is a small tmpfs that
// with_full_disk.sh has mounted for this test program.
#include "tests/installer/installer_session.h"

#include "tests/driver/host.h"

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

// The disk as a drive of its own, for as long as this lives. The installer refuses a
// destination with a link on the way, and a folder where a disk is mounted is one: Windows
// reports a volume mounted in a folder as a reparse point, and Wine a Unix mount point.
class DiskDrive {
public:
    explicit DiskDrive(const std::wstring& mountFolder) {
        const std::string driveC = unixPath(L"C:\\");  // ".../dosdevices/c:/"
        link_ = driveC.substr(0, driveC.find_last_of('/', driveC.size() - 2) + 1) + "q:";
        runOnHost({"rm", "-f", link_});
        if (runOnHost({"ln", "-s", unixPath(mountFolder), link_}) != 0)
            throw DriverError("could not make drive Q: for " + narrow(mountFolder));
    }
    ~DiskDrive() { runOnHost({"rm", "-f", link_}); }
    DiskDrive(const DiskDrive&) = delete;
    DiskDrive& operator=(const DiskDrive&) = delete;
    std::wstring folder(const std::wstring& name) const { return L"Q:\\" + name; }

private:
    std::string link_;
};

TEST_F(Installer, FullDiskStopsTheInstallationAndRemovesTheIncompleteFile) {
    const DiskDrive disk(fullDiskFolder());
    const std::wstring destination = disk.folder(L"Calc");
    ASSERT_TRUE(CreateDirectoryW(destination.c_str(), nullptr));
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
    const MessageBoxInfo error = expectBox(L"Disk full: " + destination + L"\\" + Rows[OversizedRow].target + L".");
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
