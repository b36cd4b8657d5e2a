#include "tests/driver/read_only_folder.h"

#include <windows.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <utility>

#include "tests/driver/host.h"
#include "tests/driver/text.h"
#include "tests/driver/wait.h"

namespace quib::test {

namespace {

// Each folder made read-only is noted here first, one Unix path a line ending in LF, so that
// tests/wine/e2e-state.sh can make writable again what a test killed on the way left.
constexpr wchar_t kFolderList[] = L"quib-read-only-folders.txt";

std::wstring tempFolder() {
    wchar_t temp[MAX_PATH];
    if (!GetTempPathW(MAX_PATH, temp)) throw DriverError("no temporary folder");
    return temp;
}

// The folder, its subfolders and files; chattr takes no symbolic links.
void changeImmutable(const std::string& unixFolder, const char* change) {
    const int status = runOnHost(
        {"find", unixFolder, "(", "-type", "d", "-o", "-type", "f", ")", "-exec", "chattr", change, "{}", "+"});
    if (status != 0)
        throw DriverError("chattr " + std::string(change) + " in " + unixFolder + " ended with " +
                          std::to_string(status) + " (it needs the rights of root)");
}

}  // namespace

bool canCreateFileIn(const std::wstring& folder) {
    const std::wstring probe = folder + L"\\quib-test-probe.tmp";
    const HANDLE file =
        CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

ReadOnlyFolder::ReadOnlyFolder(std::wstring folder) : folder_(std::move(folder)), unixFolder_(unixPath(folder_)) {
    {
        std::ofstream list((tempFolder() + kFolderList).c_str(), std::ios::app | std::ios::binary);
        list << unixFolder_ << "\n";
        if (!list.flush()) throw DriverError("could not note " + unixFolder_ + " as made read-only");
    }
    // Made writable again when only a part could be made read-only: no destructor runs then.
    try {
        changeImmutable(unixFolder_, "+i");
        if (canCreateFileIn(folder_)) throw DriverError(narrow(folder_) + " can still be written");
    } catch (const DriverError&) {
        changeImmutable(unixFolder_, "-i");
        throw;
    }
}

ReadOnlyFolder::~ReadOnlyFolder() {
    try {
        changeImmutable(unixFolder_, "-i");
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
    }
}

HostLink::HostLink(const std::wstring& link, const std::wstring& target) : unixLink_(unixPath(link)) {
    const int status = runOnHost({"ln", "-s", unixPath(target), unixLink_});
    if (status != 0) throw DriverError("ln -s " + unixLink_ + " ended with " + std::to_string(status));
}

HostLink::~HostLink() {
    try {
        if (runOnHost({"rm", "-f", unixLink_}) != 0) std::cerr << "could not remove the link " << unixLink_ << "\n";
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
    }
}

}  // namespace quib::test
