#include "tests/driver/read_only_folder.h"

#include <windows.h>

#include <atomic>
#include <fstream>
#include <iostream>
#include <iterator>
#include <utility>
#include <vector>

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

// The host's path of a file or folder, which need not exist yet.
std::string unixPath(const std::wstring& path) {
    using Convert = char*(CDECL*)(const wchar_t*);
    const auto convert = reinterpret_cast<Convert>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!convert) throw DriverError("not under Wine: no Unix path for " + narrow(path));
    char* converted = convert(path.c_str());
    if (!converted) throw DriverError("no Unix path for " + narrow(path));
    std::string result = converted;
    HeapFree(GetProcessHeap(), 0, converted);
    return result;
}

std::wstring quoted(const std::string& argument) {
    if (argument.find('"') != std::string::npos) throw DriverError("a quote in the host argument " + argument);
    return L"\"" + widen(argument) + L"\"";
}

// Runs a host program with its arguments and returns its exit status. Wine starts a
// Unix program named by its path but hands out no process to wait for, so the shell that
// runs it writes the status to a file when the program has ended, and the driver waits
// for that file.
int runOnHost(const std::vector<std::string>& command) {
    static std::atomic<unsigned> serial{0};
    const std::wstring status = tempFolder() + L"quib-host-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                std::to_wstring(++serial) + L".status";
    // The status is written under another name and renamed: it is never seen half written.
    std::wstring commandLine =
        L"Z:\\bin\\sh -c \"\\\"$@\\\"; echo $? >\\\"$0.part\\\" && mv \\\"$0.part\\\" \\\"$0\\\"\" " +
        quoted(unixPath(status));
    for (const std::string& argument : command) commandLine += L" " + quoted(argument);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        throw DriverError("could not start the host's shell: system error " + std::to_string(GetLastError()));
    if (started.hThread) CloseHandle(started.hThread);
    if (started.hProcess) CloseHandle(started.hProcess);
    waitFor([&] { return GetFileAttributesW(status.c_str()) != INVALID_FILE_ATTRIBUTES; },
            "the host's " + command.front() + " to end");
    int exitStatus = -1;
    std::ifstream(status.c_str()) >> exitStatus;
    DeleteFileW(status.c_str());
    return exitStatus;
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

}  // namespace quib::test
