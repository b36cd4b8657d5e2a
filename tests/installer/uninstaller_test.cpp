// The uninstaller, run through Wine's own list of installed programs, and the installer over
// running programs, on installations that start from one the real installer made.
#include <shlobj.h>
#include <tlhelp32.h>

#include <algorithm>
#include <fstream>

#include "tests/calculator/calculator.h"
#include "tests/driver/host.h"
#include "tests/driver/user_settings.h"
#include "tests/installer/installer_session.h"
#include "tests/installer/uninstaller_copy.h"
#include "tests/setup/setup_session.h"

namespace quib::test {
namespace {

// Relative to HKEY_LOCAL_MACHINE. Each access adds KEY_WOW64_32KEY, also when deleting; without
// the flag a 64-bit build would look in the other registry view and miss the key.
const wchar_t* const UninstallKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\QuibCalculator";
const std::wstring Removed = L"Quib Calculator has been removed.";
// The uninstaller and the installer are both expected to show this same text when a setup runs
// from the destination.
const std::wstring CloseSetup = L"Close Quib Calculator Setup to go on.";

void setValue(HKEY key, const wchar_t* name, const std::wstring& text) {
    // The size is in bytes and includes the terminating null, as REG_SZ data requires: "Quib" has
    // 4 characters, so (4 + 1) * 2 = 10 bytes are written.
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1) * DWORD{sizeof(wchar_t)});
}

void setValue(HKEY key, const wchar_t* name, DWORD number) {
    RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
}

// The uninstall key of an installation in destination, as the installer writes it.
void registerInstallation(const std::wstring& destination) {
    HKEY key = nullptr;
    // A failed ASSERT leaves only this function, so installInto wraps the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, UninstallKey, 0, nullptr, 0, KEY_SET_VALUE | KEY_WOW64_32KEY, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    // The quotes keep the path in one piece on the command line when the destination has spaces,
    // as most of the removal cases do; " /quiet" is added after the closing quote.
    const std::wstring uninstaller = L"\"" + destination + L"\\uninstall.exe\"";
    setValue(key, L"DisplayName", L"Quib Calculator");
    setValue(key, L"DisplayVersion", L"1.0.0");
    setValue(key, L"Publisher", L"Quib");
    setValue(key, L"InstallLocation", destination);
    setValue(key, L"DisplayIcon", destination + L"\\QuibCalculator.exe,0");
    setValue(key, L"UninstallString", uninstaller);
    setValue(key, L"QuietUninstallString", uninstaller + L" /quiet");
    setValue(key, L"EstimatedSize", 1500);
    setValue(key, L"InstallDate", L"20270103");
    setValue(key, L"NoModify", 1);
    setValue(key, L"NoRepair", 1);
    RegCloseKey(key);
}

bool keyExists() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, UninstallKey, 0, KEY_READ | KEY_WOW64_32KEY, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// COM must already be initialised on the calling thread. An existing file of that name is
// overwritten.
void makeShortcut(const std::wstring& file, const std::wstring& program) {
    IShellLinkW* link = nullptr;
    IPersistFile* persist = nullptr;
    // The chain stops at the first step that fails, so link is not used unless it was created, and
    // persist stays null unless the query for it succeeded.
    const bool made = SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                                 reinterpret_cast<void**>(&link))) &&
                      SUCCEEDED(link->SetPath(program.c_str())) &&
                      SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist))) &&
                      SUCCEEDED(persist->Save(file.c_str(), TRUE));
    // Both interfaces are released before the throw, so a failure part of the way through does not
    // leak them.
    if (persist) persist->Release();
    if (link) link->Release();
    if (!made) throw DriverError("could not make the shortcut " + narrow(file));
}

void writeText(const std::wstring& path, const std::string& text) {
    // Binary mode writes the "\r\n" of the ini text unchanged. The stream is a temporary that
    // closes at the end of the statement, so the file is complete before another process is
    // started to read it.
    std::ofstream(path.c_str(), std::ios::binary) << text;
}

// The files Windows removes at its next start, one after another.
std::wstring pendingRemovals() {
    wchar_t text[32768] = L"";
    // The size goes in and comes back in bytes, hence the division by sizeof(wchar_t) below. One
    // character is held back from the buffer.
    DWORD size = sizeof text - sizeof(wchar_t);
    RegGetValueW(HKEY_LOCAL_MACHINE, L"System\\CurrentControlSet\\Control\\Session Manager",
                 L"PendingFileRenameOperations", RRF_RT_REG_MULTI_SZ, nullptr, text, &size);
    std::wstring all(text, size / sizeof(wchar_t));
    std::replace(all.begin(), all.end(), L'\0', L'|');
    return all;
}

// For "C:\x\QuibCalc" this gives "C:\x". A path without a backslash comes back whole, since
// find_last_of then returns npos.
std::wstring parentOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\')); }

// The processes running the program file, by their image path.
std::vector<DWORD> processesOf(const std::wstring& program) {
    std::vector<DWORD> found;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
        // Processes that cannot be opened are left out, so an empty result means that none was
        // found among those that can be queried.
        if (!process) continue;
        wchar_t image[MAX_PATH] = L"";
        DWORD size = MAX_PATH;
        // The comparison ignores case, because the system may report the path in other letter case
        // than the test built it.
        if (QueryFullProcessImageNameW(process, 0, image, &size) && lstrcmpiW(image, program.c_str()) == 0)
            found.push_back(entry.th32ProcessID);
        CloseHandle(process);
    }
    CloseHandle(snapshot);
    return found;
}

bool elevated(DWORD processId) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    HANDLE token = nullptr;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    // Each step needs the handle from the one before. The handles are closed whether or not the
    // chain succeeds, and a failure throws below, so an unreadable process is never reported as
    // not elevated.
    const bool read = process && OpenProcessToken(process, TOKEN_QUERY, &token) &&
                      GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size);
    if (token) CloseHandle(token);
    if (process) CloseHandle(process);
    if (!read) throw DriverError("cannot read the rights of process " + std::to_string(processId));
    return elevation.TokenIsElevated != 0;
}

// Every case starts from a copy of one installation that the installer made from the
// medium, the first time a test asks for it, and that lasts until the test program ends.
class Installed : public Installer {
protected:
    // An empty string means that no installation has been made yet. Being static, the path is
    // shared by the tests of the suite, while gtest builds a new fixture object for each of them.
    static std::wstring& original() {
        static std::wstring folder;
        return folder;
    }
    // Runs after the last test of a suite. Uninstaller is an alias of this class, so both suites
    // share original(); clearing it makes the suite that runs next install afresh instead of
    // copying from a deleted folder.
    static void TearDownTestSuite() {
        // The installation is in QuibCalc below a folder made for this run, so removing the parent
        // takes both levels away.
        if (!original().empty()) removeTree(parentOf(original()));
        original().clear();
        RegDeleteKeyExW(HKEY_LOCAL_MACHINE, UninstallKey, KEY_WOW64_32KEY, 0);
    }
    // The key and the common start-up item are machine-wide and would otherwise be seen by the
    // next test. Where a removal has already deleted them, these calls simply fail, and their
    // results are not looked at.
    void TearDown() override {
        RegDeleteKeyExW(HKEY_LOCAL_MACHINE, UninstallKey, KEY_WOW64_32KEY, 0);
        DeleteFileW(commonItem().c_str());
        Installer::TearDown();
    }

    static std::wstring commonItem() { return shellFolder(CSIDL_COMMON_STARTUP) + L"\\" + Caption + L".lnk"; }

    // destination holds what the installation holds, is registered and has its start-up items.
    void installInto(const std::wstring& destination) {
        if (original().empty()) {
            // The process id in the name keeps test programs that run at the same time from
            // sharing a folder.
            const std::wstring folder = shellFolder(CSIDL_PROGRAM_FILES) + L"\\Quib Installed " +
                                        std::to_wstring(GetCurrentProcessId()) + L"\\QuibCalc";
            ASSERT_NO_FATAL_FAILURE(installChoosingJapan(folder));
            endFolderWindows(2);
            groupShown = false;
            // Set last: if the installation fails, the assertion above returns with original()
            // still empty, and the next call tries again rather than copying from half an
            // installation.
            original() = folder;
        }
        // The result is not checked because testRoot may exist already: the removal test calls
        // this once for each case. The destination itself must be new, which the next line
        // asserts.
        CreateDirectoryW(testRoot.c_str(), nullptr);
        ASSERT_TRUE(CreateDirectoryW(destination.c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW((destination + L"\\images").c_str(), nullptr));
        // Copies only the files listed in Rows, and TRUE makes CopyFileW fail rather than
        // overwrite. The images folder has to exist by now, as CopyFileW creates no folders.
        for (const auto& row : Rows)
            ASSERT_TRUE(
                CopyFileW((original() + L"\\" + row.target).c_str(), (destination + L"\\" + row.target).c_str(), TRUE))
                << narrow(row.target);
        ASSERT_NO_FATAL_FAILURE(registerInstallation(destination));
        makeShortcut(commonItem(), destination + L"\\QuibCalculator.exe");
        makeShortcut(startupItem, destination + L"\\QuibCalculator.exe");
    }

    // "wine uninstaller --remove QuibCalculator": Wine's list of installed programs runs the
    // key's UninstallString.
    std::unique_ptr<Process> removeThroughWinesList() const {
        return std::make_unique<Process>(shellFolder(CSIDL_SYSTEM) + L"\\uninstaller.exe", copy,
                                         L"--remove QuibCalculator");
    }
};

using Uninstaller = Installed;

// What stands in a destination before its removal, and what the user answers.
struct RemovalCase {
    // Also the name of the destination folder, and with "outside " before it the name of the link
    // target's folder, so it must be unique and valid as a file name.
    const char* what;
    // Starts uninstall.exe directly with /quiet; the test then waits for no box, and
    // settingsAnswer stays 0.
    bool quiet;
    bool userFile;        // a file of the user's in the destination
    bool fileLink;        // ReadMe.doc a link to a file outside
    bool folderLink;      // images a link to a folder outside
    bool userCopy;        // the user's own copy of the settings exists
    int settingsAnswer;   // to the question about it, where it is asked
    bool calculatorRuns;  // from the destination, as the standard user, on the user's copy
    bool setupRuns;       // from the destination
};

// clang-format off
const RemovalCase removalCases[] = {
    {"plain",                       false, false, false, false, false, 0,     false, false},
    {"user's file keeps the folder", false, true,  false, false, true,  IDNO,  false, false},
    {"settings removed when asked", false, false, false, false, true,  IDYES, false, false},
    {"link to a file not followed", false, false, true,  false, false, 0,     false, false},
    {"link to a folder not followed", false, false, false, true, false, 0,     false, false},
    {"quiet",                       true,  false, false, false, true,  0,     false, false},
    {"calculator running",          false, false, false, false, true,  IDNO,  true,  false},
    {"setup running",               false, false, false, false, false, 0,     false, true},
};
// clang-format on

TEST_F(Uninstaller, RemovesExactlyWhatTheInstallationPutThere) {
    for (const RemovalCase& c : removalCases) {
        SCOPED_TRACE(c.what);
        const UserSettings userSettings;
        const std::wstring destination = testRoot + L"\\" + widen(c.what);
        const std::wstring outside = testRoot + L"\\outside " + widen(c.what);
        ASSERT_NO_FATAL_FAILURE(installInto(destination));
        // Read before the file may be replaced by a link, so that the target outside can be
        // compared with the original bytes after the removal.
        const std::string readMe = readBytes(destination + L"\\ReadMe.doc");
        if (c.userFile) writeText(destination + L"\\notes.txt", "mine");
        if (c.fileLink || c.folderLink) {
            ASSERT_TRUE(CreateDirectoryW(outside.c_str(), nullptr));
        }
        if (c.fileLink) {
            writeText(outside + L"\\ReadMe.doc", readMe);
            // The copied file has to go first, because the link takes its name.
            DeleteFileW((destination + L"\\ReadMe.doc").c_str());
            makeHostLink(destination + L"\\ReadMe.doc", outside + L"\\ReadMe.doc");
        }
        if (c.folderLink) {
            // The folder moves with its files, so the link made next leads to real images that a
            // removal following it would delete.
            ASSERT_TRUE(MoveFileW((destination + L"\\images").c_str(), (outside + L"\\images").c_str()));
            makeHostLink(destination + L"\\images", outside + L"\\images");
        }
        if (c.userCopy) {
            // CreateDirectoryW makes one level at a time, so the parent comes first.
            ASSERT_TRUE(CreateDirectoryW(parentOf(userSettings.path()).c_str(), nullptr));
            ASSERT_TRUE(CreateDirectoryW(userSettings.path().c_str(), nullptr));
            ASSERT_TRUE(CopyFileW((destination + L"\\quibcalc.ini").c_str(), userSettings.path(L"quibcalc.ini").c_str(),
                                  FALSE));
            writeText(userSettings.path(L"pos.ini"), "[TPosSave]\r\nTop=132\r\nLeft=921\r\n");
        }
        std::unique_ptr<Calculator> calculator;
        if (c.calculatorRuns) {
            calculator =
                std::make_unique<Calculator>(destination + L"\\QuibCalculator.exe", destination, Rights::StandardUser);
            calculator->execute();
            // Moves the window to a top of 200, while the pos.ini written above says 132. The
            // check for Top=200 at the end can therefore pass only if the position was saved after
            // this move.
            SetWindowPos(calculator->form, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        std::unique_ptr<Process> setup;
        std::unique_ptr<SetupWindow> setupWindow;
        if (c.setupRuns) {
            setup = std::make_unique<Process>(destination + L"\\setup.exe", destination);
            setupWindow = std::make_unique<SetupWindow>(*setup, destination);
            setupWindow->waitForWindow();
        }

        // Taken after the calculator and setup have started and before the uninstaller does. Taken
        // any later, it could already hold the copy's id, and the constructor below would skip the
        // very process it waits for.
        const std::vector<DWORD> before = processIds();
        // Without /quiet this is the process of Wine's own program, not uninstall.exe; in both
        // cases the removal is followed through the copy found next.
        const std::unique_ptr<Process> original =
            c.quiet ? std::make_unique<Process>(destination + L"\\uninstall.exe", destination, L"/quiet")
                    : removeThroughWinesList();
        const UninstallerCopy uninstaller(before);
        if (!c.quiet) {
            const MessageBoxInfo question = uninstaller.waitForBox();
            EXPECT_EQ(question.text, L"Remove Quib Calculator from this computer?");
            EXPECT_EQ(question.caption, L"Quib Calculator");
            pressButton(question, IDYES);
            // The question about the settings is expected only when the user's copy exists, so in
            // the other cases the next box is already the one about setup or the final one.
            if (c.userCopy) {
                const MessageBoxInfo settings = uninstaller.waitForBox();
                EXPECT_EQ(settings.text, L"Remove your own settings of Quib Calculator too?\n\n" + userSettings.path());
                EXPECT_EQ(GetDlgCtrlID(focusIn(settings.window)), IDNO) << "No is not the default";
                pressButton(settings, c.settingsAnswer);
            }
        }
        if (c.setupRuns) {
            const MessageBoxInfo first = uninstaller.waitForBox();
            EXPECT_EQ(first.text, CloseSetup);
            // Setup still runs, so Retry has to bring the same box again. The checks after it show
            // that up to then no file and no key has been removed.
            pressButton(first, IDRETRY);
            const MessageBoxInfo again = uninstaller.waitForBox();
            EXPECT_EQ(again.text, CloseSetup);
            EXPECT_EQ(again.caption, L"Warning");
            for (const auto& row : Rows) EXPECT_TRUE(exists(destination + L"\\" + row.target)) << narrow(row.target);
            EXPECT_TRUE(keyExists());
            postClick(setupWindow->cancelButton());
            // Setup must have ended before the second Retry, or the box would come once more and
            // the wait for the final message would get the wrong text.
            ASSERT_TRUE(setup->waitForExit());
            pressButton(again, IDRETRY);
        }
        if (!c.quiet) {
            const MessageBoxInfo end = uninstaller.waitForBox();
            if (c.fileLink || c.folderLink) {
                // The link itself is what stays and is named in the message, not the files it
                // leads to.
                const std::wstring link = destination + (c.fileLink ? L"\\ReadMe.doc" : L"\\images");
                EXPECT_EQ(end.text, L"Quib Calculator has been removed, except for:\n\n" + link);
            } else {
                EXPECT_EQ(end.text, Removed);
            }
            pressButton(end, IDOK);
        }
        // Asked nothing, the quiet one ends by itself; 1 when something stays.
        EXPECT_EQ(uninstaller.waitForEnd(), c.fileLink || c.folderLink ? 1u : 0u);
        // The files are checked only after both the copy and the process that started the removal
        // have ended, so nothing is still being deleted.
        ASSERT_TRUE(original->waitForExit());
        EXPECT_FALSE(exists(destination + L"\\uninstall.exe"));
        EXPECT_NE(pendingRemovals().find(L"\\??\\" + uninstaller.image()), std::wstring::npos)
            << "the copy is not removed at the next start";

        for (const auto& row : Rows) {
            // A row may still exist only when it is reached through a link. Calling rfind with
            // position 0 tests for a prefix: "images\" at the very start gives 0, while
            // "ReadMe.doc" gives npos. The wstring around the literal makes == compare text and
            // not pointers.
            const bool linked = (c.fileLink && row.target == std::wstring(L"ReadMe.doc")) ||
                                (c.folderLink && std::wstring(row.target).rfind(L"images\\", 0) == 0);
            EXPECT_EQ(exists(destination + L"\\" + row.target), linked) << narrow(row.target);
        }
        if (c.fileLink) {
            EXPECT_EQ(readBytes(outside + L"\\ReadMe.doc"), readMe);
        }
        // With a linked folder, the files must still be at their place outside, which shows that
        // the removal did not go through the link.
        for (const auto& row : Rows) {
            if (c.folderLink && std::wstring(row.target).rfind(L"images\\", 0) == 0) {
                EXPECT_TRUE(exists(outside + L"\\" + row.target)) << narrow(row.target);
            }
        }
        // The folder goes only when it is empty: notes.txt or a link left in it keeps it, and in
        // the other cases nothing may remain.
        EXPECT_EQ(exists(destination), c.userFile || c.fileLink || c.folderLink);
        if (c.userFile) {
            EXPECT_EQ(readBytes(destination + L"\\notes.txt"), "mine");
        }
        EXPECT_FALSE(keyExists());
        EXPECT_FALSE(exists(commonItem()));
        EXPECT_FALSE(exists(startupItem));
        if (c.userCopy) {
            // The settings go only on IDYES. IDNO keeps them, and so does the quiet case, whose
            // answer of 0 also differs from IDYES.
            EXPECT_EQ(userSettings.exists(), c.settingsAnswer != IDYES);
        }
        if (calculator) {
            EXPECT_EQ(calculator->process.exitCode(), 0u) << "the calculator did not end by its Exit";
            // The line breaks on both sides make the whole line match, so a longer number such as
            // 2001 or a key that merely ends in Top is not accepted.
            EXPECT_NE(userSettings.readFile(L"pos.ini").find("\r\nTop=200\r\n"), std::string::npos)
                << userSettings.readFile(L"pos.ini");
        }
        // The uninstaller has left the link in place, so the test takes it away itself before the
        // next case.
        if (c.fileLink || c.folderLink) removeOnHost(destination + (c.fileLink ? L"\\ReadMe.doc" : L"\\images"));
    }
    // The start-up items go without the shell, which would show the group's folder.
    EXPECT_EQ(endFolderWindows(0), 0) << "a removal opened a folder window";
}

// The calculator running from the destination is closed as its Exit closes it, its files
// are replaced, and it runs again afterwards with the rights it had.
TEST_F(Installed, InstallingOverARunningCalculatorClosesAndRestartsIt) {
    const UserSettings userSettings;
    const std::wstring destination = testRoot + L"\\QuibCalc";
    ASSERT_NO_FATAL_FAILURE(installInto(destination));
    // Content that differs from the medium's file, so that the comparison further down shows
    // whether the file was really replaced.
    writeText(destination + L"\\ReadMe.doc", "old");
    const std::wstring program = destination + L"\\QuibCalculator.exe";
    {
        // Lives only in this block, so the object for the closed calculator is gone before the
        // test looks for the restarted one.
        Calculator calculator(program, destination, Rights::StandardUser);
        calculator.execute();
        start();
        setDestination(destination);
        postClick(button(L"OK"));
        groupShown = true;
        // The calculator has to end without the test closing it; the exit code of 0 then tells a
        // normal end from a forced one.
        ASSERT_TRUE(calculator.process.waitForExit(Millis(30000)));
        EXPECT_EQ(calculator.process.exitCode(), 0u) << "the calculator did not end by its Exit";
    }
    {
        // Setup's window is looked for in the installer's own process. While it is open, the files
        // must already be replaced but the calculator not yet started again.
        SetupWindow setup(*installer, destination);
        setup.waitForWindow();
        EXPECT_EQ(readBytes(destination + L"\\ReadMe.doc"), readBytes(copy + L"\\ReadMe.do_"));
        EXPECT_TRUE(processesOf(program).empty()) << "the calculator ran again before setup had ended";
        clickAway(setup.okButton());
        waitUntilGone(setup.form, Millis(20000));
    }
    pressButton(expectBox(L"QuibCalculator V1.0 has been successfully installed!"), IDOK);
    std::vector<DWORD> again;
    // The restart comes some time after the box is answered, so the process list is read again
    // until it has a match. The assignment inside the condition keeps the ids of the round that
    // succeeded.
    ASSERT_TRUE(waitFor([&] { return !(again = processesOf(program)).empty(); }, "the calculator started again"));
    // The calculator was started as a standard user, so the one started again must not be elevated
    // either.
    EXPECT_FALSE(elevated(again.front()));
    EXPECT_TRUE(installer->waitForExit());
}

// A setup running from the destination: the box asks for it to be closed, and Cancel
// stops the installation with nothing copied.
TEST_F(Installed, InstallingOverARunningSetupAsksToCloseIt) {
    const std::wstring destination = testRoot + L"\\QuibCalc";
    ASSERT_NO_FATAL_FAILURE(installInto(destination));
    // Marks the file, so that finding "old" at the end shows that the installer did not copy over
    // it.
    writeText(destination + L"\\quib.gif", "old");
    const Process setup(destination + L"\\setup.exe", destination);
    // Setup's window must be up before OK is pressed. The temporary serves only for this wait; the
    // process itself belongs to setup and runs on.
    SetupWindow(setup, destination).waitForWindow();
    start();
    setDestination(destination);
    postClick(button(L"OK"));
    const MessageBoxInfo box = expectBox(CloseSetup);
    EXPECT_EQ(box.caption, L"Warning");
    EXPECT_TRUE(hasButton(box, IDRETRY));
    // Nothing has closed setup in between, so Retry must lead to the same box, and only the second
    // one is answered with Cancel.
    pressButton(box, IDRETRY);
    pressButton(expectBox(CloseSetup), IDCANCEL);
    EXPECT_EQ(readBytes(destination + L"\\quib.gif"), "old");
    // After Cancel there must be no copy window, the installer's form must accept input again, and
    // the running setup must have been left alone.
    EXPECT_FALSE(findTopLevel(*installer, WindowMatch(L"TForm3", L"Copy", true)));
    EXPECT_TRUE(IsWindowEnabled(form));
    EXPECT_TRUE(setup.running());
}

}  // namespace
}  // namespace quib::test
