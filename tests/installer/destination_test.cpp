// The destination the installer writes as administrator and then runs setup from: links a
// user put there are never written through, the folders it makes only administrators can
// change, and the setup it starts is the file it has just copied.
#include "tests/installer/installer_session.h"

#include <aclapi.h>
#include <sddl.h>

#include <fstream>
#include <set>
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
