#include "tests/driver/process.h"

#include <tlhelp32.h>
#include <winternl.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "tests/driver/text.h"

namespace quib::test {

namespace {

std::string systemMessage(DWORD code) { return "system error " + std::to_string(code); }

// When a process started, or 0 when it cannot be told.
ULONGLONG creationTime(HANDLE process) {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
    return (ULONGLONG{created.dwHighDateTime} << 32) | created.dwLowDateTime;
}

// The same by process id; 0 also when it has ended or may not be opened.
ULONGLONG creationTime(DWORD id) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (!process) return 0;
    const ULONGLONG created = creationTime(process);
    CloseHandle(process);
    return created;
}

constexpr DWORD kTerminatedExitCode = 1;
constexpr Millis kTerminateWait{5000};

HANDLE createKillOnCloseJob() {
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (!job) throw DriverError("could not create a job object: " + systemMessage(GetLastError()));
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
        CloseHandle(job);
        throw DriverError("could not set up the job object: " + systemMessage(GetLastError()));
    }
    return job;
}

bool tokenElevated(HANDLE token) {
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    return GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) &&
           elevation.TokenIsElevated != 0;
}

// A primary token with the rights asked for, or nullptr when the test's own token has them.
// The test's token and the one linked to it are a signed-in administrator's two: Wine 8
// gives every process the elevated one (linked: the standard user's), Wine 10 the standard
// user's (linked: the elevated one), as Windows does with and without "Run as administrator".
HANDLE tokenFor(Rights rights) {
    HANDLE own = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &own))
        throw DriverError("could not open the test's token: " + systemMessage(GetLastError()));
    if (tokenElevated(own) == (rights == Rights::Administrator)) {
        CloseHandle(own);
        return nullptr;
    }
    TOKEN_LINKED_TOKEN linked{};
    DWORD size = 0;
    const bool found = GetTokenInformation(own, TokenLinkedToken, &linked, sizeof linked, &size);
    const DWORD error = GetLastError();
    CloseHandle(own);
    if (!found) throw DriverError("the test's token has no linked token: " + systemMessage(error));
    const bool fits = tokenElevated(linked.LinkedToken) == (rights == Rights::Administrator);
    HANDLE primary = nullptr;
    const bool duplicated = fits && DuplicateTokenEx(linked.LinkedToken, MAXIMUM_ALLOWED, nullptr,
                                                     SecurityImpersonation, TokenPrimary, &primary);
    const DWORD duplicateError = GetLastError();
    CloseHandle(linked.LinkedToken);
    if (!fits) throw DriverError("neither the test's token nor its linked one has the rights asked for");
    if (!duplicated) throw DriverError("could not make the token to start with: " + systemMessage(duplicateError));
    return primary;
}

bool createProcess(const std::wstring& program, std::wstring& commandLine, const std::wstring& currentDirectory,
                   Rights rights, PROCESS_INFORMATION& info) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Suspended until it is in the job, so that nothing it starts can escape.
    const HANDLE token = tokenFor(rights);
    if (!token)
        return CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                              currentDirectory.c_str(), &startup, &info);
    const bool created = CreateProcessAsUserW(token, program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                                              CREATE_SUSPENDED, nullptr, currentDirectory.c_str(), &startup, &info);
    const DWORD error = GetLastError();
    CloseHandle(token);
    SetLastError(error);
    return created;
}

}  // namespace

Process::Process(const std::wstring& program, const std::wstring& currentDirectory, Rights rights)
    : Process(program, currentDirectory, {}, rights) {}

Process::Process(const std::wstring& program, const std::wstring& currentDirectory, const std::wstring& arguments,
                 Rights rights)
    : job_(createKillOnCloseJob()), program_(program) {
    // Wine starts its desktop process for the first program that needs it; it
    // must not be this program's child, or it would end with this program.
    GetDesktopWindow();
    std::wstring commandLine = L"\"" + program + L"\"";
    if (!arguments.empty()) commandLine += L" " + arguments;
    PROCESS_INFORMATION info{};
    if (!createProcess(program, commandLine, currentDirectory, rights, info)) {
        const DWORD error = GetLastError();
        CloseHandle(job_);
        throw DriverError("could not start " + narrow(program) + " in " + narrow(currentDirectory) + ": " +
                          systemMessage(error));
    }
    process_ = info.hProcess;
    id_ = info.dwProcessId;
    if (!AssignProcessToJobObject(job_, process_)) {
        const DWORD error = GetLastError();
        TerminateProcess(process_, kTerminatedExitCode);
        CloseHandle(info.hThread);
        CloseHandle(process_);
        CloseHandle(job_);
        throw DriverError("could not put " + narrow(program) + " into its job: " + systemMessage(error));
    }
    ResumeThread(info.hThread);
    CloseHandle(info.hThread);
}

Process::~Process() {
    terminate();
    CloseHandle(process_);
    CloseHandle(job_);
}

std::vector<DWORD> Process::ids() const {
    const bool alive = running();
    std::vector<DWORD> tree{id_};
    const auto result = [&] {
        if (!alive) tree.erase(tree.begin());
        return tree;
    };
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return result();
    struct Candidate {
        DWORD id, parent;
        std::optional<ULONGLONG> created;  // looked up once its parent is in the tree
    };
    std::vector<Candidate> all;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        if (entry.th32ProcessID != id_) all.push_back({entry.th32ProcessID, entry.th32ParentProcessID, std::nullopt});
    CloseHandle(snapshot);
    // A parent's id may have been given to a new process since its children started: a child
    // belongs to the tree only when it started after the member whose id it names.
    std::vector<ULONGLONG> started{creationTime(process_)};
    for (bool grown = true; grown;) {
        grown = false;
        for (Candidate& candidate : all) {
            if (std::find(tree.begin(), tree.end(), candidate.id) != tree.end()) continue;
            const auto parent = std::find(tree.begin(), tree.end(), candidate.parent);
            if (parent == tree.end()) continue;
            const ULONGLONG parentStarted = started[static_cast<std::size_t>(parent - tree.begin())];
            if (!candidate.created) candidate.created = creationTime(candidate.id);
            if (*candidate.created == 0 || parentStarted == 0 || *candidate.created < parentStarted) continue;
            tree.push_back(candidate.id);
            started.push_back(*candidate.created);
            grown = true;
        }
    }
    return result();
}

void Process::waitForInputIdle(Millis timeout) const {
    const DWORD result = WaitForInputIdle(process_, static_cast<DWORD>(timeout.count()));
    if (result == WAIT_TIMEOUT)
        throw DriverError(narrow(program_) + " did not become ready for input within " +
                          std::to_string(timeout.count()) + " ms");
    if (result != 0) throw DriverError(narrow(program_) + " ended or failed while starting");
}

bool Process::running() const { return WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

bool Process::waitForExit(Millis timeout) const {
    return WaitForSingleObject(process_, static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
}

DWORD Process::exitCode() const {
    if (running()) throw DriverError(narrow(program_) + " still runs: it has no exit code yet");
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return code;
}

void Process::terminate() {
    TerminateJobObject(job_, kTerminatedExitCode);
    WaitForSingleObject(process_, static_cast<DWORD>(kTerminateWait.count()));
    for (const wchar_t* shellWindow : {L"Shell_TrayWnd", L"__winex11_standalone_tray"}) {
        if (HWND window = FindWindowW(shellWindow, nullptr)) {
            DWORD_PTR result = 0;
            SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, static_cast<UINT>(kTerminateWait.count()), &result);
        }
    }
}

Millis Process::cpuTime() const {
    // GetProcessTimes of another process reports next to nothing under Wine;
    // the system's process list carries each thread's real times.
    ULONG size = 1 << 16;
    for (;;) {
        auto buffer = std::make_unique<unsigned char[]>(size);
        ULONG needed = 0;
        const NTSTATUS status = NtQuerySystemInformation(SystemProcessInformation, buffer.get(), size, &needed);
        if (status == static_cast<NTSTATUS>(0xC0000004L)) {  // STATUS_INFO_LENGTH_MISMATCH
            size = std::max(size * 2, needed + 4096);
            continue;
        }
        if (status != 0) throw DriverError("the system's process list is not readable");
        for (unsigned char* entry = buffer.get();;) {
            const auto* info = reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(entry);
            if (static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(info->UniqueProcessId)) == id_) {
                // Each thread entry starts with its kernel time and its user time, in 100 ns units.
                const auto* threads = reinterpret_cast<const SYSTEM_THREAD_INFORMATION*>(info + 1);
                long long ticks = 0;
                for (ULONG i = 0; i < info->NumberOfThreads; ++i)
                    ticks += threads[i].Reserved1[0].QuadPart + threads[i].Reserved1[1].QuadPart;
                return Millis(ticks / 10000);
            }
            if (!info->NextEntryOffset) break;
            entry += info->NextEntryOffset;
        }
        throw DriverError(narrow(program_) + " is not in the system's process list");
    }
}

}  // namespace quib::test
