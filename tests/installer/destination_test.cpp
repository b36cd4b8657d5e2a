// The destination the installer writes as administrator and then runs setup from: links a
// user put there are never written through, the folders it makes only administrators can
// change, and the setup it starts is the file it has just copied.
#include "tests/installer/installer_session.h"

#include <aclapi.h>
#include <sddl.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <tuple>
#include <vector>

namespace quib::test {
namespace {

std::wstring readMeOnTheMedium(const std::wstring& copy) { return copy + L"\\ReadMe.do_"; }

void writeFile(const std::wstring& path, const std::string& bytes) {
    std::ofstream(path.c_str(), std::ios::binary) << bytes;
}

std::vector<std::wstring> filesIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

class InstallerDestination : public Installer {
protected:
    // Removed on the host, which follows no link, before anything else looks at them.
    void TearDown() override {
        installer.reset();
        removeOnHost(testRoot);
        removeOnHost(outside);
        Installer::TearDown();
    }
    // OK pressed, and the question answered for a new destination: the installation
    // runs up to setup's window.
    HWND installUpToSetup(const std::wstring& destination, bool isNew) {
        setDestination(destination);
        postClick(button(L"OK"));
        if (isNew) pressButton(expectBox(L"Directory does not exist!  Would you like to create this directory?"), IDOK);
        groupShown = true;
        return waitForTopLevel(*installer, WindowMatch(L"TForm1", L"QuibCalculator Setup", true), Millis(30000));
    }
    void finish(HWND setupWindow) const {
        postClick(waitForChild(setupWindow, WindowMatch(L"", L"OK", true)));
        waitUntilGone(setupWindow, Millis(20000));
        pressButton(expectBox(L"QuibCalculator V1.0 has been successfully installed!"), IDOK);
        EXPECT_TRUE(installer->waitForExit());
    }
    // A folder at the root of drive C, where every signed-in user may make folders.
    std::wstring outside = L"C:\\Quib Test " + std::to_wstring(GetCurrentProcessId()) + L" " +
                           widen(::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// A folder on the way to the destination that is a link (a junction on Windows) would
// have the elevated copy write into the folder it points to: the installation stops
// before anything is made or copied, and the folder pointed to stays as it was.
TEST_F(InstallerDestination, ALinkOnTheWayToTheDestinationIsRefused) {
    struct Case {
        const char* what;
        std::wstring link;         // made a link to the folder elsewhere
        std::wstring destination;  // typed
    };
    const std::wstring elsewhere = testRoot + L"\\Elsewhere";
    // clang-format off
    const Case cases[] = {
        {"images a link", testRoot + L"\\Calc\\images", testRoot + L"\\Calc"},
        {"the destination a link", testRoot + L"\\Calc", testRoot + L"\\Calc"},
        {"a folder above it a link", testRoot + L"\\Link", testRoot + L"\\Link\\Quib\\QuibCalc"},
    };
    // clang-format on
    for (const auto& c : cases) {
        removeOnHost(testRoot);
        CreateDirectoryW(testRoot.c_str(), nullptr);
        CreateDirectoryW(elsewhere.c_str(), nullptr);
        CreateDirectoryW((testRoot + L"\\Calc").c_str(), nullptr);
        RemoveDirectoryW(c.link.c_str());
        makeHostLink(c.link, elsewhere);
        start();
        setDestination(c.destination);
        postClick(button(L"OK"));
        const MessageBoxInfo error = expectBox(L"Link in the way: " + c.link + L".");
        EXPECT_EQ(error.caption, L"Setup") << c.what;
        expectTheWayOut(error);
        EXPECT_EQ(filesIn(elsewhere), std::vector<std::wstring>{}) << c.what;
        EXPECT_FALSE(exists(startupItem)) << c.what;
        installer.reset();
    }
}

// A file in an existing destination that is a link to a file elsewhere is replaced by the
// copy; the file it pointed to keeps its content.
TEST_F(InstallerDestination, AFileThatIsALinkIsReplacedNotWrittenThrough) {
    const std::wstring destination = testRoot + L"\\Calc";
    const std::wstring victim = testRoot + L"\\system.ini";
    CreateDirectoryW(testRoot.c_str(), nullptr);
    CreateDirectoryW(destination.c_str(), nullptr);
    writeFile(victim, "a system file\r\n");
    makeHostLink(destination + L"\\ReadMe.doc", victim);
    ASSERT_EQ(readBytes(destination + L"\\ReadMe.doc"), "a system file\r\n");
    start();
    finish(installUpToSetup(destination, false));
    EXPECT_EQ(readBytes(victim), "a system file\r\n");
    EXPECT_TRUE(readBytes(destination + L"\\ReadMe.doc") == readBytes(readMeOnTheMedium(copy)));
    // The copy is a file of its own now: writing it leaves the other file alone.
    writeFile(destination + L"\\ReadMe.doc", "changed");
    EXPECT_EQ(readBytes(victim), "a system file\r\n");
}

struct Ace {
    std::wstring sid;
    ACCESS_MASK mask;
    BYTE flags;
    bool operator<(const Ace& other) const {
        return std::tie(sid, mask, flags) < std::tie(other.sid, other.mask, other.flags);
    }
};

struct Rights {
    std::wstring owner;
    bool protectedFromInheritance = false;
    std::set<Ace> allowed;
    int denied = 0;
};

std::string describe(const std::set<Ace>& aces) {
    std::string text;
    for (const auto& ace : aces)
        text += narrow(ace.sid) + " mask " + std::to_string(ace.mask) + " flags " + std::to_string(ace.flags) + "; ";
    return text;
}

// The rights of a file or folder as the system reports them.
Rights rightsOf(const std::wstring& path) {
    Rights rights;
    PACL dacl = nullptr;
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                              &owner, nullptr, &dacl, nullptr, &descriptor) != ERROR_SUCCESS)
        throw DriverError("no rights for " + narrow(path));
    wchar_t* ownerText = nullptr;
    if (owner && ConvertSidToStringSidW(owner, &ownerText)) rights.owner = ownerText;
    LocalFree(ownerText);
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    GetSecurityDescriptorControl(descriptor, &control, &revision);
    rights.protectedFromInheritance = (control & SE_DACL_PROTECTED) != 0;
    for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
        void* entry = nullptr;
        GetAce(dacl, i, &entry);
        const auto* header = static_cast<ACE_HEADER*>(entry);
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE) {
            ++rights.denied;
            continue;
        }
        auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(entry);
        wchar_t* sid = nullptr;
        ConvertSidToStringSidW(reinterpret_cast<PSID>(&allowed->SidStart), &sid);
        rights.allowed.insert({sid ? sid : L"?", allowed->Mask, header->AceFlags});
        LocalFree(sid);
    }
    LocalFree(descriptor);
    return rights;
}

// Outside Program Files the folders the installer makes inherit the rights of the root of
// the drive, which let every signed-in user change them, and so swap the setup it is about
// to start. It gives them rights of their own instead: administrators and the system may
// change them, users read and run. Below Program Files the inherited rights already say
// that, and it leaves them.
// Windows keeps such a list and reports it as given. Wine 8 keeps none: it turns the
// rights a folder is made with into the Unix mode and reports the list of that mode (its
// owner and the system all rights, everyone else at most read and run); what it shows of
// the change is that everyone keeps no right at all. It enforces none of them.
TEST_F(InstallerDestination, FoldersItMakesOnlyAdministratorsCanChange) {
    constexpr BYTE Inherited = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;
    const std::set<Ace> ownRights = {
        {L"S-1-5-32-544", FILE_ALL_ACCESS, Inherited},
        {L"S-1-5-18", FILE_ALL_ACCESS, Inherited},
        {L"S-1-5-32-545", FILE_GENERIC_READ | FILE_GENERIC_EXECUTE, Inherited},
    };
    struct Case {
        std::wstring root, destination;
        bool ownRights;
    };
    const Case cases[] = {
        {outside, outside + L"\\Quib\\QuibCalc", true},
        {testRoot, testRoot + L"\\Quib\\QuibCalc", false},
    };
    constexpr ACCESS_MASK ChangeRights = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA | FILE_DELETE_CHILD |
                                         FILE_WRITE_ATTRIBUTES | DELETE | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE |
                                         GENERIC_ALL;
    const std::set<std::wstring> mayChange = {L"S-1-5-32-544", L"S-1-5-18"};
    for (const auto& c : cases) {
        start();
        const HWND setupWindow = installUpToSetup(c.destination, true);
        for (const auto& folder : {c.root, c.root + L"\\Quib", c.destination, c.destination + L"\\images"}) {
            const Rights rights = rightsOf(folder);
            if (!c.ownRights) {
                EXPECT_FALSE(rights.protectedFromInheritance) << narrow(folder);
                continue;
            }
            if (rights.protectedFromInheritance) {
                EXPECT_EQ(describe(rights.allowed), describe(ownRights)) << narrow(folder);
            }
            for (const auto& ace : rights.allowed) {
                EXPECT_NE(ace.sid, L"S-1-1-0") << narrow(folder) << ": a right for everyone";
                EXPECT_NE(ace.sid, L"S-1-3-0") << narrow(folder) << ": a right for whoever creates inside";
                if (ace.sid != rights.owner && !mayChange.count(ace.sid)) {
                    EXPECT_EQ(ace.mask & ChangeRights, 0u) << narrow(folder) << ": " << narrow(ace.sid);
                }
            }
            EXPECT_EQ(rights.denied, 0) << narrow(folder);
        }
        finish(setupWindow);
    }
}

// The setup it starts is the file just copied: held so that nobody can write, rename or
// delete it from before its start until it has ended.
TEST_F(InstallerDestination, SetupCannotBeSwappedWhileItIsStartedAndRuns) {
    const std::wstring destination = outside + L"\\Calc";
    start();
    const HWND setupWindow = installUpToSetup(destination, true);
    const std::wstring setup = destination + L"\\setup.exe";
    EXPECT_FALSE(MoveFileW(setup.c_str(), (destination + L"\\setup.old").c_str()));
    EXPECT_FALSE(DeleteFileW(setup.c_str()));
    const HANDLE writer =
        CreateFileW(setup.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
    if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
    finish(setupWindow);
    EXPECT_TRUE(readBytes(setup) == readBytes(copy + L"\\setup.ex_"));
}

// A folder a user prepared is one they can change: on Windows its owner, who can swap the
// calculator that starts at every log-on, or rename it away and put one of their own in
// its place. A destination with such a folder on the way, or as its images folder, is
// refused before anything is written. Wine keeps no rights of its own and gives the
// standard user the administrator's SID: it reports a folder everyone may write on the host
// (o+w) as one Everyone may write, and a folder of another Unix user as another's.
TEST_F(InstallerDestination, AFolderUsersCanChangeIsRefused) {
    struct Case {
        const char* what;
        std::wstring destination;
        std::wstring prepared;  // made before, with the host's rights below
        std::vector<std::string> rights;
    };
    // clang-format off
    const Case cases[] = {
        {"the destination, which everyone may write", outside + L"\\UserDest", outside + L"\\UserDest", {"chmod", "o+w"}},
        {"a folder above it, of another user", outside + L"\\Above\\Quib\\QuibCalc", outside + L"\\Above",
         {"chown", "nobody"}},
        {"its images folder, which everyone may write", outside + L"\\Calc", outside + L"\\Calc\\images",
         {"chmod", "o+w"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        removeOnHost(outside);
        CreateDirectoryW(outside.c_str(), nullptr);
        CreateDirectoryW(c.destination.c_str(), nullptr);
        CreateDirectoryW(c.prepared.c_str(), nullptr);
        auto command = c.rights;
        command.push_back(unixPath(c.prepared));
        ASSERT_EQ(runOnHost(command), 0) << c.what;
        start();
        setDestination(c.destination);
        postClick(button(L"OK"));
        const MessageBoxInfo error =
            expectBox(L"The folder " + c.prepared +
                      L" can be changed by users who are not administrators. Choose another folder.");
        EXPECT_EQ(error.caption, L"Setup") << c.what;
        expectTheWayOut(error);
        EXPECT_TRUE(IsWindowEnabled(field)) << c.what;
        EXPECT_FALSE(exists(c.destination + L"\\QuibCalculator.exe")) << c.what;
        EXPECT_EQ(filesIn(c.prepared), std::vector<std::wstring>{}) << c.what;
        EXPECT_FALSE(exists(startupItem)) << c.what;
        installer.reset();
    }
}

// A user who makes the folders while the question "Directory does not exist!" shows gets
// none of the installation: each folder the installer makes must be made by it, and the
// first that is there by then stops it, by name.
TEST_F(InstallerDestination, AFolderMadeWhileTheQuestionShowsIsNotTaken) {
    const std::wstring destination = outside + L"\\Race\\Quib";
    CreateDirectoryW(outside.c_str(), nullptr);
    start();
    setDestination(destination);
    postClick(button(L"OK"));
    const MessageBoxInfo question = expectBox(L"Directory does not exist!  Would you like to create this directory?");
    CreateDirectoryW((outside + L"\\Race").c_str(), nullptr);
    CreateDirectoryW(destination.c_str(), nullptr);
    pressButton(question, IDOK);
    const MessageBoxInfo error =
        expectBox(L"The folder " + outside +
                  L"\\Race was made by someone else before Setup could make it. Choose another folder.");
    expectTheWayOut(error);
    EXPECT_EQ(filesIn(destination), std::vector<std::wstring>{});
    EXPECT_FALSE(exists(startupItem));
}

// The destination is the text of the field when OK is pressed: changed meanwhile by another
// program, while the question shows, it changes nothing, and the field takes no input
// until the installation has ended.
TEST_F(InstallerDestination, TheDestinationIsReadOnceAtOk) {
    const std::wstring destination = testRoot + L"\\Quib\\QuibCalc";
    const std::wstring other = outside + L"\\Attacker\\Quib";
    start();
    setDestination(destination);
    postClick(button(L"OK"));
    const MessageBoxInfo question = expectBox(L"Directory does not exist!  Would you like to create this directory?");
    EXPECT_FALSE(IsWindowEnabled(field));
    setDestination(other);
    pressButton(question, IDOK);
    groupShown = true;
    const HWND setupWindow =
        waitForTopLevel(*installer, WindowMatch(L"TForm1", L"QuibCalculator Setup", true), Millis(30000));
    EXPECT_FALSE(IsWindowEnabled(field));
    EXPECT_TRUE(readBytes(destination + L"\\setup.exe") == readBytes(copy + L"\\setup.ex_"));
    EXPECT_EQ(readShortcut(startupItem).path, destination + L"\\QuibCalculator.exe");
    finish(setupWindow);
    EXPECT_FALSE(exists(outside));
}

// Exchanges two entries of the host's file system at once (Linux's renameat2 with
// RENAME_EXCHANGE, called from this 32-bit process as the kernel's i386 system call 353):
// a folder and a link trade places in one step, as fast as the host allows.
long exchangeOnHost(const std::string& a, const std::string& b) {
    long result = 0;
    asm volatile("int $0x80"
                 : "=a"(result)
                 : "a"(353), "b"(-100), "c"(a.c_str()), "d"(-100), "S"(b.c_str()), "D"(2)
                 : "memory");
    return result;
}

// Counts whatever is made, renamed, written or removed in a folder while it lives, however
// briefly it was there: the folder's change notifications, read on a thread of its own.
class FolderWatch {
public:
    explicit FolderWatch(const std::wstring& folder)
        : folder_(CreateFileW(folder.c_str(), FILE_LIST_DIRECTORY,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr)),
          stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        if (folder_ == INVALID_HANDLE_VALUE) throw DriverError("cannot watch " + narrow(folder));
        watcher_ = std::thread([this] { watch(); });
    }
    ~FolderWatch() {
        SetEvent(stop_);
        watcher_.join();
        CloseHandle(stop_);
        CloseHandle(folder_);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;
    // The names that changed so far.
    std::vector<std::wstring> changed() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return changed_;
    }

private:
    void watch() {
        OVERLAPPED overlapped{};
        overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        alignas(DWORD) char buffer[16384];
        constexpr DWORD What = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_SIZE |
                               FILE_NOTIFY_CHANGE_LAST_WRITE;
        for (;;) {
            ResetEvent(overlapped.hEvent);
            if (!ReadDirectoryChangesW(folder_, buffer, sizeof buffer, FALSE, What, nullptr, &overlapped, nullptr))
                break;
            const HANDLE events[] = {overlapped.hEvent, stop_};
            const DWORD woken = WaitForMultipleObjects(2, events, FALSE, INFINITE);
            DWORD size = 0;
            if (woken != WAIT_OBJECT_0) {
                CancelIoEx(folder_, &overlapped);
                GetOverlappedResult(folder_, &overlapped, &size, TRUE);
                break;
            }
            if (!GetOverlappedResult(folder_, &overlapped, &size, FALSE)) break;
            const std::lock_guard<std::mutex> lock(mutex_);
            // No record fitted: something changed all the same.
            if (size == 0) changed_.push_back(L"?");
            for (DWORD at = 0; size > 0;) {
                const auto* record = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(buffer + at);
                changed_.emplace_back(record->FileName, record->FileNameLength / sizeof(wchar_t));
                if (!record->NextEntryOffset) break;
                at += record->NextEntryOffset;
            }
        }
        CloseHandle(overlapped.hEvent);
    }

    HANDLE folder_;
    HANDLE stop_;
    mutable std::mutex mutex_;
    std::vector<std::wstring> changed_;
    std::thread watcher_;
};

// A user who may rename a folder on the way swaps it for a link (a junction on Windows) and
// back, over and over, during many installations into it. On Windows a rename needs the right to
// delete both entries, which the installer's hold of the folder shares with no one; here a
// thread of the test opens both for deleting through Wine first, so that Wine's sharing
// rules bind it as Windows' bind a user, and swaps them on the host while it holds them.
// Whatever each installation ends with, nothing is ever written where the link points.
TEST_F(InstallerDestination, AFolderSwappedForALinkNeverLetsAnythingOutside) {
    const std::wstring destination = outside + L"\\Calc";
    const std::wstring images = destination + L"\\images";
    const std::wstring swap = destination + L"\\swap";
    const std::wstring elsewhere = outside + L"\\Elsewhere";
    for (const auto& folder : {outside, destination, images, elsewhere}) CreateDirectoryW(folder.c_str(), nullptr);
    makeHostLink(swap, elsewhere);
    const FolderWatch written(elsewhere);
    const std::string imagesOnHost = unixPath(images), swapOnHost = unixPath(swap);
    std::atomic<bool> stop{false};
    std::atomic<int> swaps{0};
    std::thread swapper([&] {
        const auto openForDeleting = [](const std::wstring& entry) {
            return CreateFileW(entry.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        };
        bool linked = false;
        while (!stop) {
            const HANDLE first = openForDeleting(images);
            const HANDLE second = openForDeleting(swap);
            if (first != INVALID_HANDLE_VALUE && second != INVALID_HANDLE_VALUE &&
                exchangeOnHost(imagesOnHost, swapOnHost) == 0) {
                linked = !linked;
                ++swaps;
            }
            if (first != INVALID_HANDLE_VALUE) CloseHandle(first);
            if (second != INVALID_HANDLE_VALUE) CloseHandle(second);
            // The folder in place most of the time, so that the checks see it; the link
            // back in the next moment.
            if (!linked) Sleep(1);
        }
    });
    constexpr int Rounds = 10;
    int installed = 0;
    for (int round = 0; round < Rounds && written.changed().empty(); ++round) {
        start();
        setDestination(destination);
        postClick(button(L"OK"));
        struct Outcome {
            HWND setupWindow = nullptr;
            std::optional<MessageBoxInfo> box;
            explicit operator bool() const { return setupWindow || box; }
        };
        const Outcome outcome = waitFor(
            [&] {
                Outcome seen;
                seen.setupWindow = findTopLevel(*installer, WindowMatch(L"TForm1", L"QuibCalculator Setup", true));
                if (!seen.setupWindow) seen.box = findMessageBox(*installer);
                return seen;
            },
            "setup or an error box", Millis(60000));
        if (outcome.setupWindow) {
            ++installed;
            finish(outcome.setupWindow);
            endFolderWindows(2);
        } else {
            pressButton(*outcome.box, IDOK);
            postClick(button(L"Cancel"));
            pressButton(expectBox(L"Do You realy want to quit SETUP?"), IDOK);
            EXPECT_TRUE(installer->waitForExit());
        }
        installer.reset();
    }
    stop = true;
    swapper.join();
    EXPECT_GT(swaps, 0);
    EXPECT_EQ(written.changed(), std::vector<std::wstring>{}) << installed << " of " << Rounds << " installed";
    EXPECT_EQ(filesIn(elsewhere), std::vector<std::wstring>{});
}

// The setup it starts is the bytes it copied from the medium: the medium's setup.ex_ is held
// from before its copy until the installed setup.exe has been compared with it, and that is
// held until setup has ended. A user who changes both afterwards (under Wine both can be
// written) gets an error box, and their program never runs.
TEST_F(InstallerDestination, TheSetupItStartsIsTheCopyOfTheMediumsBytes) {
    // A long last file keeps the copy going well after setup.exe's.
    const HANDLE readMe =
        CreateFileW((copy + L"\\ReadMe.do_").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    LARGE_INTEGER size{};
    size.QuadPart = 128LL << 20;
    SetFilePointerEx(readMe, size, nullptr, FILE_BEGIN);
    SetEndOfFile(readMe);
    CloseHandle(readMe);
    const std::wstring other = L"C:\\windows\\notepad.exe";
    const std::wstring destination = outside + L"\\Calc";
    const std::wstring installed = destination + L"\\setup.exe";
    start();
    setDestination(destination);
    postClick(button(L"OK"));
    pressButton(expectBox(L"Directory does not exist!  Would you like to create this directory?"), IDOK);
    waitFor([&] { return exists(installed); }, "setup.exe copied", Millis(30000));
    EXPECT_FALSE(CopyFileW(other.c_str(), (copy + L"\\setup.ex_").c_str(), FALSE));
    EXPECT_TRUE(CopyFileW(other.c_str(), installed.c_str(), FALSE));
    groupShown = true;
    const MessageBoxInfo error = expectBox(installed + L" is not the file just copied (error 1006).");
    EXPECT_EQ(error.caption, L"Setup");
    pressButton(error, IDOK);
    EXPECT_FALSE(findTopLevel(*installer, WindowMatch(L"Notepad", L"")));
    EXPECT_TRUE(readBytes(copy + L"\\setup.ex_") != readBytes(other));
}

// The system's own path forms name devices, not folders: a pipe, a volume, the null device.
TEST_F(InstallerDestination, DevicePathsAreNoDestination) {
    start();
    const std::wstring typed[] = {L"\\\\.\\pipe\\quib", L"\\\\?\\GLOBALROOT\\Device\\Null", L"//./C:/Quib",
                                  outside + L"\\NUL"};
    for (const auto& destination : typed) {
        setDestination(destination);
        postClick(button(L"OK"));
        const MessageBoxInfo box =
            expectBox(L"Please enter the full path of the destination directory, such as C:\\Quib\\QuibCalc!");
        pressButton(box, IDOK);
        EXPECT_TRUE(IsWindowEnabled(form)) << narrow(destination);
    }
    EXPECT_FALSE(exists(outside));
    EXPECT_FALSE(findTopLevel(*installer, WindowMatch(L"TForm3", L"Copy", true)));
}

}  // namespace
}  // namespace quib::test
