#include "tests/driver/host.h"

#include <windows.h>

#include <atomic>
#include <fstream>

#include "tests/driver/text.h"
#include "tests/driver/wait.h"

namespace quib::test {

namespace {

std::wstring tempFolder() {
    wchar_t temp[MAX_PATH];
    if (!GetTempPathW(MAX_PATH, temp)) throw DriverError("no temporary folder");
    return temp;
}

std::wstring quoted(const std::string& argument) {
    if (argument.find('"') != std::string::npos) throw DriverError("a quote in the host argument " + argument);
    return L"\"" + widen(argument) + L"\"";
}

}  // namespace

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

void makeHostLink(const std::wstring& link, const std::wstring& target) {
    const int status = runOnHost({"ln", "-s", unixPath(target), unixPath(link)});
    if (status != 0)
        throw DriverError("ln -s " + narrow(target) + " " + narrow(link) + " ended with " + std::to_string(status));
}

void removeOnHost(const std::wstring& path) {
    const int status = runOnHost({"rm", "-rf", unixPath(path)});
    if (status != 0) throw DriverError("rm -rf " + narrow(path) + " ended with " + std::to_string(status));
}

}  // namespace quib::test
