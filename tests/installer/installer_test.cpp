// The installer from a copy of the built medium, driven like a user drives it,
// with the system's own shell making the start-up entry.
#include "tests/installer/installer_session.h"

#include <shellapi.h>
#include <shlobj.h>

#include <fstream>
#include <functional>

#include "tests/calculator/calculator.h"
#include "tests/driver/forged_messages.h"
#include "tests/setup/setup_session.h"

namespace quib::test {
namespace {

constexpr LONGLONG LargeFileBytes = 128LL << 20;

struct UninstallValue {
    const wchar_t* name;
    std::wstring data;  // a number's in decimal
};

// A value of the uninstall key, read as the list of installed programs reads it.
std::wstring uninstallValue(const wchar_t* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, UninstallKey, 0, KEY_QUERY_VALUE | KEY_WOW64_32KEY, &key) != ERROR_SUCCESS)
        return L"(no key)";
    DWORD type = 0;
    BYTE data[1024] = {};
    DWORD size = sizeof data - sizeof(wchar_t);
    const LSTATUS read = RegQueryValueExW(key, name, nullptr, &type, data, &size);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS) return L"(no value)";
    if (type == REG_DWORD) return std::to_wstring(*reinterpret_cast<const DWORD*>(data));
    if (type == REG_SZ) return reinterpret_cast<const wchar_t*>(data);
    return L"(type " + std::to_wstring(type) + L")";
}

std::wstring today() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    wchar_t text[16];
    swprintf(text, 16, L"%04u%02u%02u", now.wYear, now.wMonth, now.wDay);
    return text;
}

// What Wine's own list of installed programs prints, run from the host as a user runs it:
// Wine 8 writes it to the standard output, Wine 10 to the standard error, and neither to
// a pipe that a Windows program gives it.
std::string installedPrograms(const std::wstring& folder) {
    const std::wstring listed = folder + L"\\installed-programs.txt";
    const int status = runOnHost({"sh", "-c", "IFS=; wine uninstaller --list >$1 2>&1", "sh", unixPath(listed)});
    if (status != 0) throw DriverError("wine uninstaller --list ended with " + std::to_string(status));
    return readBytes(listed);
}

TEST_F(Installer, InstallsFromTheMediumIntoANewDestination) {
    const std::wstring destination = testRoot + L"\\Quib\\QuibCalc";
    start();
    EXPECT_EQ(windowText(field), shellFolder(CSIDL_PROGRAM_FILES) + L"\\Quib\\QuibCalc");
    setDestination(destination);
    postClick(button(L"OK"));
    pressButton(expectBox(L"Directory does not exist!  Would you like to create this directory?"), IDOK);

    groupShown = true;
    // setup runs from the destination; the success message waits for it.
    const HWND setupWindow =
        waitForTopLevel(*installer, WindowMatch(L"TForm1", L"QuibCalculator Setup", true), Millis(30000));
    for (const auto& row : Rows)
        EXPECT_EQ(readBytes(destination + L"\\" + row.target), readBytes(copy + L"\\" + row.source))
            << narrow(row.target);
    EXPECT_EQ(readShortcut(startupItem).path, destination + L"\\QuibCalculator.exe");
    expectNoMessageBox(*installer, Millis(500));
    const std::wstring settings = destination + L"\\quibcalc.ini";
    HANDLE settingsFile = CreateFileW(settings.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    FILETIME longAgo{0, 0x01000000};
    SetFileTime(settingsFile, nullptr, nullptr, &longAgo);
    CloseHandle(settingsFile);
    postClick(waitForChild(setupWindow, WindowMatch(L"", L"OK", true)));
    waitUntilGone(setupWindow, Millis(20000));
    WIN32_FILE_ATTRIBUTE_DATA saved{};
    GetFileAttributesExW(settings.c_str(), GetFileExInfoStandard, &saved);
    EXPECT_NE(CompareFileTime(&saved.ftLastWriteTime, &longAgo), 0) << "setup saved no quibcalc.ini in the destination";

    const std::wstring dayBefore = today();
    pressButton(expectBox(L"QuibCalculator V1.0 has been successfully installed!"), IDCANCEL);
    EXPECT_TRUE(installer->waitForExit());

    // The entry in the list of installed programs, of every byte the medium's files hold.
    ULONGLONG bytes = 0;
    for (const auto& row : Rows) bytes += readBytes(copy + L"\\" + row.source).size();
    const std::wstring uninstaller = L"\"" + destination + L"\\uninstall.exe\"";
    // clang-format off
    const UninstallValue values[] = {
        {L"DisplayName", L"Quib Calculator"},
        {L"DisplayVersion", L"1.0.0.0"},
        {L"Publisher", L"Quib"},
        {L"InstallLocation", destination},
        {L"DisplayIcon", destination + L"\\QuibCalculator.exe,0"},
        {L"UninstallString", uninstaller},
        {L"QuietUninstallString", uninstaller + L" /quiet"},
        {L"EstimatedSize", std::to_wstring((bytes + 1023) / 1024)},
        {L"NoModify", L"1"},
        {L"NoRepair", L"1"},
    };
    // clang-format on
    for (const auto& value : values) EXPECT_EQ(uninstallValue(value.name), value.data) << narrow(value.name);
    const std::wstring date = uninstallValue(L"InstallDate");
    EXPECT_TRUE(date == dayBefore || date == today()) << narrow(date);
    // Wine's own list of installed programs, a client we did not write, shows it.
    const std::string listed = installedPrograms(copy);
    const std::string line = "QuibCalculator|||Quib Calculator";  // the key's name and its DisplayName
    const std::size_t at = listed.find(line);
    ASSERT_NE(at, std::string::npos) << listed;
    EXPECT_TRUE(at == 0 || listed[at - 1] == '\n') << listed;
    EXPECT_TRUE(listed.compare(at + line.size(), 1, "\r") == 0 || listed.compare(at + line.size(), 1, "\n") == 0)
        << listed;

    // Every user who logs on starts it from the destination, through the common start-up folder.
    const Shortcut forAll = readShortcut(commonStartupItem);
    EXPECT_EQ(forAll.path, destination + L"\\QuibCalculator.exe");
    EXPECT_EQ(forAll.workingDirectory, destination);

    // The shell's item names no working directory, so the shell starts the
    // calculator in its own current directory; the calculator still reads the
    // window position from its destination, not from a pos.ini where it was started.
    EXPECT_EQ(readShortcut(startupItem).workingDirectory, L"");
    const std::wstring elsewhere = copy + L"\\pos.ini";
    std::ofstream(elsewhere.c_str(), std::ios::binary) << "[TPosSave]\r\nTop=10\r\nLeft=10\r\n";
    FileReadWatch positionRead(destination + L"\\pos.ini");
    FileReadWatch elsewhereRead(elsewhere);
    wchar_t ownDirectory[MAX_PATH] = L"";
    GetCurrentDirectoryW(MAX_PATH, ownDirectory);
    ASSERT_TRUE(SetCurrentDirectoryW(copy.c_str()));
    SHELLEXECUTEINFOW run{};
    run.cbSize = sizeof run;
    run.lpFile = startupItem.c_str();
    run.nShow = SW_SHOWNORMAL;
    const bool started = ShellExecuteExW(&run);
    SetCurrentDirectoryW(ownDirectory);
    ASSERT_TRUE(started);
    const bool read = static_cast<bool>(waitFor([&] { return positionRead.fileWasRead(); }, "pos.ini read"));
    EXPECT_TRUE(read);
    EXPECT_FALSE(elsewhereRead.fileWasRead());
}

// The installer runs elevated and can write the program folder below Program Files; the
// setup it starts there saves the defaults every user starts from. Afterwards, for a
// standard user, the folder cannot be written: the calculator makes the user's own copy of
// those defaults, and setup and the calculator read and write that copy.
TEST_F(Installer, InstalledFolderThatCannotBeWrittenAfterwardsServesFromTheUsersCopy) {
    const UserSettings userSettings;
    const std::wstring destination = testRoot + L"\\Quib\\QuibCalc";
    ASSERT_NO_FATAL_FAILURE(installChoosingJapan(destination));
    const std::string defaults = readBytes(destination + L"\\quibcalc.ini");
    const std::string shippedPosition = readBytes(destination + L"\\pos.ini");
    ASSERT_NE(defaults.find("[currency]\r\n13\r\n"), std::string::npos) << defaults;

    const ReadOnlyFolder readOnly(destination);
    const Calculator calculator(destination + L"\\QuibCalculator.exe", destination, Rights::StandardUser);
    calculator.execute();
    expectNoMessageBox(calculator.process, Millis(300));
    EXPECT_EQ(userSettings.files(), (std::vector<std::wstring>{L"pos.ini", L"quibcalc.ini"}));
    EXPECT_EQ(userSettings.readFile(L"quibcalc.ini"), defaults);
    EXPECT_EQ(userSettings.readFile(L"pos.ini"), shippedPosition);
    calculator.activate();
    calculator.typeKeys("100D");
    EXPECT_EQ(calculator.displayText(), L"16000");

    calculator.chooseFromMenu(MenuItem::Setup);
    SetupWindow setup(calculator.process, destination);
    setup.waitForWindow();
    ASSERT_EQ(setup.selectedCountry(), L"Japan");
    setup.type(L'U');
    setup.selectRateText();
    for (wchar_t key : std::wstring(L"1250000")) setup.type(key);
    clickAway(setup.okButton());
    expectNoMessageBox(calculator.process, Millis(500));
    waitUntilGone(setup.form, Millis(20000));
    const std::string saved = userSettings.readFile(L"quibcalc.ini");
    EXPECT_NE(saved.find("[currency]\r\n14\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\r\nUSD=1250000\r\n"), std::string::npos) << saved;
    EXPECT_EQ(readBytes(destination + L"\\quibcalc.ini"), defaults);

    calculator.repaint();
    calculator.activate();
    calculator.typeKeys("A100D");
    EXPECT_EQ(calculator.displayText(), L"125");
    SetWindowPos(calculator.form, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    calculator.chooseFromMenu(MenuItem::Exit);
    ASSERT_TRUE(calculator.process.waitForExit());
    EXPECT_EQ(userSettings.readFile(L"pos.ini"), "[TPosSave]\r\nTop=200\r\nLeft=529\r\nWidth=103\r\nHeight=217\r\n");
    EXPECT_EQ(readBytes(destination + L"\\pos.ini"), shippedPosition);
}

void writeBytes(const std::wstring& path, const std::string& bytes) {
    std::ofstream(path.c_str(), std::ios::binary | std::ios::trunc) << bytes;
}

// Installing again into an installation keeps the settings the user made there (a
// 33-line quibcalc.ini as setup of before wrote it, and the position) byte for byte and
// replaces every other file, once each of them can be replaced: one a program holds
// open is named and nothing is copied. What stopped copies left beside the table's files
// is removed, whatever process id they carry (Wine gives ids again); other files stay.
TEST_F(Installer, InstallingAgainKeepsTheSettingsAndReplacesTheRest) {
    const std::wstring destination = testRoot + L"\\Quib\\QuibCalc";
    ASSERT_NO_FATAL_FAILURE(installChoosingJapan(destination));
    const std::string shipped = readBytes(copy + L"\\quibcalc.in_");
    std::string settings;
    std::size_t lineStart = 0;
    for (int line = 1; line <= 33; ++line) {
        const std::size_t end = shipped.find("\r\n", lineStart) + 2;
        std::string text = shipped.substr(lineStart, end - lineStart);
        if (line == 2) text = "13\r\n";
        if (line == 32) text = "JPY=111111\r\n";
        settings += text;
        lineStart = end;
    }
    ASSERT_EQ(settings.substr(settings.size() - 13), "USD=1080000\r\n");
    const std::string position = "[TPosSave]\r\nTop=300\r\nLeft=10\r\nWidth=103\r\nHeight=217\r\n";
    writeBytes(destination + L"\\quibcalc.ini", settings);
    writeBytes(destination + L"\\pos.ini", position);
    std::vector<FileRow> replaced;
    for (const auto& row : Rows) {
        if (std::wstring(row.target) != L"quibcalc.ini" && std::wstring(row.target) != L"pos.ini")
            replaced.push_back(row);
    }
    for (const auto& row : replaced) writeBytes(destination + L"\\" + row.target, "an older version");
    const std::wstring own = destination + L"\\images\\notes.new-1";
    writeBytes(own, "the user's");

    start();
    const std::wstring leftovers[] = {
        destination + L"\\images\\24.bmp.new-" + std::to_wstring(installer->id()),
        destination + L"\\images\\24.bmp.new-1692",
        destination + L"\\ReadMe.doc.new-" + std::to_wstring(installer->id()) + L"-0",
    };
    for (const auto& leftover : leftovers) writeBytes(leftover, "half a copy");
    const std::wstring held = destination + L"\\images\\5.bmp";
    HANDLE open = CreateFileW(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(open, INVALID_HANDLE_VALUE);
    setDestination(destination);
    postClick(button(L"OK"));  // the destination exists: no question
    const MessageBoxInfo inUse = expectBox(L"Cannot replace " + held + L": it is in use.");
    EXPECT_EQ(inUse.caption, L"Setup");
    CloseHandle(open);
    for (const auto& row : replaced)
        EXPECT_EQ(readBytes(destination + L"\\" + row.target), "an older version") << narrow(row.target);
    for (const auto& leftover : leftovers) EXPECT_TRUE(exists(leftover)) << narrow(leftover);
    expectTheWayOut(inUse);

    postClick(button(L"OK"));
    {
        SetupWindow setup(*installer, destination);
        setup.waitForWindow();
        EXPECT_EQ(setup.selectedCountry(), L"Japan");
        EXPECT_EQ(setup.rate(), L"111111");
        clickAway(setup.cancelButton());
        waitUntilGone(setup.form, Millis(20000));
    }
    pressButton(expectBox(L"QuibCalculator V1.0 has been successfully installed!"), IDOK);
    ASSERT_TRUE(installer->waitForExit());
    EXPECT_EQ(readBytes(destination + L"\\quibcalc.ini"), settings);
    EXPECT_EQ(readBytes(destination + L"\\pos.ini"), position);
    for (const auto& row : replaced)
        EXPECT_EQ(readBytes(destination + L"\\" + row.target), readBytes(copy + L"\\" + row.source))
            << narrow(row.target);
    for (const auto& leftover : leftovers) EXPECT_FALSE(exists(leftover)) << narrow(leftover);
    EXPECT_EQ(readBytes(own), "the user's");
}

// The start-up folder's path under HKEY_LOCAL_MACHINE, which the installer reads before the
// user's, for as long as this lives. Noted in the temporary folder first, so that
// e2e-state.sh removes it should the test be killed on its way.
class MachineStartupFolder {
public:
    explicit MachineStartupFolder(const std::wstring& path) {
        std::ofstream(note().c_str()) << "HKLM Startup\n";
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, ShellFolders, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
                ERROR_SUCCESS ||
            RegSetValueExW(key, L"Startup", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                           static_cast<DWORD>(path.size() + 1) * DWORD{sizeof(wchar_t)}) != ERROR_SUCCESS)
            throw DriverError("cannot write the machine's start-up folder");
        RegCloseKey(key);
    }
    ~MachineStartupFolder() {
        RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, ShellFolders, L"Startup");
        DeleteFileW(note().c_str());
    }
    MachineStartupFolder(const MachineStartupFolder&) = delete;
    MachineStartupFolder& operator=(const MachineStartupFolder&) = delete;

private:
    static constexpr const wchar_t* ShellFolders =
        L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
    static std::wstring note() {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        return std::wstring(temp) + L"quib-machine-startup.txt";
    }
};

// A start-up group name that is not one plain folder name makes no item: through the
// shell's DDE "C:\x\.." put it in the Start Menu's root, "C:\x\." in the Programs folder,
// and "NUL" made none while the last box spoke of success. The last box says so instead.
TEST_F(Installer, AStartupGroupThatIsNoPlainFolderNameGetsNoItem) {
    const std::wstring item = std::wstring(L"\\") + Caption + L".lnk";
    const std::wstring places[] = {shellFolder(CSIDL_STARTMENU), shellFolder(CSIDL_PROGRAMS),
                                   shellFolder(CSIDL_STARTUP)};
    int destinations = 0;
    for (const wchar_t* startupFolder : {L"C:\\x\\..", L"C:\\x\\.", L"C:\\Startup\\NUL"}) {
        const MachineStartupFolder machineStartup(startupFolder);
        for (const auto& place : places) DeleteFileW((place + item).c_str());
        start();
        setDestination(testRoot + L"\\" + std::to_wstring(++destinations));
        postClick(button(L"OK"));
        pressButton(expectBox(L"Directory does not exist!  Would you like to create this directory?"), IDOK);
        const HWND setupWindow =
            waitForTopLevel(*installer, WindowMatch(L"TForm1", L"QuibCalculator Setup", true), Millis(30000));
        postClick(waitForChild(setupWindow, WindowMatch(L"", L"OK", true)));
        waitUntilGone(setupWindow, Millis(20000));
        pressButton(
            expectBox(L"QuibCalculator V1.0 has been installed, but it could not be added to the start-up group."),
            IDOK);
        EXPECT_TRUE(installer->waitForExit());
        for (const auto& place : places) EXPECT_FALSE(exists(place + item)) << narrow(startupFolder) << narrow(place);
        installer.reset();
    }
}

// Another program can post any message to the installer, which runs elevated (on Windows
// the system keeps a standard user's programs from doing so, Wine does not): a scale change
// pointing nowhere, and a timer that names ExitProcess as its procedure. Neither is
// followed, neither while the window waits nor while a question shows, in the system's
// own loop: the window takes the clicks posted after it.
TEST_F(Installer, ForgedScaleChangesAndTimerProceduresAreIgnored) {
    start();
    for (const auto& f : forgedMessages()) {
        ASSERT_TRUE(PostMessageW(form, f.message, f.wParam, f.lParam)) << f.what;
        openBrowse();
        cancelBrowse();
        postClick(button(L"Cancel"));
        const MessageBoxInfo question = expectBox(L"Do You realy want to quit SETUP?");
        ASSERT_TRUE(PostMessageW(form, f.message, f.wParam, f.lParam)) << f.what;
        pressButton(question, IDCANCEL);
        openBrowse();
        cancelBrowse();
        EXPECT_TRUE(installer->running()) << f.what;
    }
}

TEST_F(Installer, MissingFileStopsTheInstallationWithAWayOut) {
    DeleteFileW((copy + L"\\3.bm_").c_str());
    const std::wstring destination = testRoot + L"\\Calc";
    CreateDirectoryW(testRoot.c_str(), nullptr);
    CreateDirectoryW(destination.c_str(), nullptr);
    start();
    setDestination(destination);
    postClick(button(L"OK"));  // existing destination: no question, "images" made
    const MessageBoxInfo error = expectBox(L"File not found: " + copy + L"\\3.bm_.");
    EXPECT_EQ(error.caption, L"Setup");
    for (std::size_t i = 0; i < std::size(Rows); ++i)
        EXPECT_EQ(exists(destination + L"\\" + Rows[i].target), i < 9) << narrow(Rows[i].target);
    EXPECT_FALSE(exists(startupItem));
    expectTheWayOut(error);

    postClick(button(L"Cancel"));
    pressButton(expectBox(L"Do You realy want to quit SETUP?"), IDCANCEL);
    EXPECT_TRUE(IsWindowVisible(form));
    postClick(button(L"Cancel"));
    pressButton(expectBox(L"Do You realy want to quit SETUP?"), IDOK);
    EXPECT_TRUE(installer->waitForExit());
}

TEST_F(Installer, CancelledQuestionCreatesNothing) {
    const std::wstring destination = testRoot + L"\\A\\B";
    start();
    setDestination(destination);
    postClick(button(L"OK"));
    pressButton(expectBox(L"Directory does not exist!  Would you like to create this directory?"), IDCANCEL);
    EXPECT_FALSE(exists(testRoot));
    EXPECT_TRUE(IsWindowEnabled(form));
    EXPECT_EQ(windowText(field), destination);
}

// A destination that is no full folder path names the root or the current folder of
// a drive: OK refuses it before anything is made or copied, and the window stays.
TEST_F(Installer, DestinationThatIsNoFullPathIsRefused) {
    start();
    const std::wstring drive = copy.substr(0, 2);  // the installer's current folder is on it
    const std::wstring typed[] = {L"", drive, drive + L"Quib", L"Quib", L"\\Quib\\QuibCalc"};
    for (const auto& destination : typed) {
        setDestination(destination);
        postClick(button(L"OK"));
        const MessageBoxInfo box =
            expectBox(L"Please enter the full path of the destination directory, such as C:\\Quib\\QuibCalc!");
        EXPECT_EQ(box.caption, L"Warning") << narrow(destination);
        ASSERT_FALSE(hasButton(box, IDCANCEL)) << narrow(destination);
        pressButton(box, IDOK);
        EXPECT_TRUE(IsWindowEnabled(form)) << narrow(destination);
        EXPECT_EQ(windowText(field), destination);
    }
    for (const auto& made : {drive + L"\\images", drive + L"\\QuibCalculator.exe", drive + L"\\Quib",
                             copy + L"\\images", copy + L"\\Quib", copy + L"\\QuibCalculator.exe"})
        EXPECT_FALSE(exists(made)) << narrow(made);
    EXPECT_FALSE(findTopLevel(*installer, WindowMatch(L"TForm3", L"Copy", true)));
    EXPECT_FALSE(exists(startupItem));
}

TEST_F(Installer, BrowseWindowHandsBackOnlyOnOk) {
    CreateDirectoryW(testRoot.c_str(), nullptr);
    CreateDirectoryW((testRoot + L"\\Data").c_str(), nullptr);
    const std::wstring typed = testRoot + L"\\Quib\\QuibCalc";
    start();
    setDestination(typed);

    openBrowse();
    EXPECT_FALSE(IsWindowEnabled(form));
    EXPECT_EQ(windowText(edit), typed);
    cancelBrowse();
    EXPECT_EQ(windowText(field), typed);

    openBrowse();
    openFolderInList(L"Data");
    waitFor([&] { return windowText(edit) == testRoot + L"\\Data\\Quib\\QuibCalc"; }, "Edit1 after the folder change");
    EXPECT_EQ(windowText(field), typed);
    postClick(waitForChild(browse, WindowMatch(L"Button", L"OK")));
    waitUntilGone(browse);
    waitFor([&] { return windowText(field) == testRoot + L"\\Data\\Quib\\QuibCalc"; }, "the destination from Browse");
}

// The browse window's activation handler runs when the installer shows it, not when
// the user comes back to it from another program: the folder opened stays, and OK
// hands it back. With a destination outside the product folder the handler would
// leave "C:" in Edit1; with one inside it, it would open that folder again.
TEST_F(Installer, SwitchingToAnotherProgramAndBackKeepsTheOpenedFolder) {
    CreateDirectoryW(testRoot.c_str(), nullptr);
    CreateDirectoryW((testRoot + L"\\Data").c_str(), nullptr);
    CreateDirectoryW((copy + L"\\Data").c_str(), nullptr);
    struct Case {
        std::wstring typed;   // the destination field when Browse is pressed
        std::wstring opened;  // where the folder Data is: where the list opens
    };
    // clang-format off
    const Case cases[] = {
        {testRoot + L"\\Elsewhere", copy},               // the list on drive C's current folder
        {testRoot + L"\\Quib\\QuibCalc", testRoot},      // the list on the folder in front of Quib\QuibCalc
    };
    // clang-format on
    for (const auto& c : cases) {
        const std::wstring chosen = c.opened + L"\\Data\\Quib\\QuibCalc";
        start();
        setDestination(c.typed);
        openBrowse();
        openFolderInList(L"Data");
        waitFor([&] { return windowText(edit) == chosen; }, "Edit1 after the folder change");

        Process other(L"C:\\windows\\notepad.exe", copy);
        other.waitForInputIdle();  // its start is over: it takes the foreground no more by itself
        bringToForeground(waitForTopLevel(other, WindowMatch(L"Notepad", L"", true)));
        bringToForeground(browse);
        EXPECT_EQ(windowText(edit), chosen) << narrow(c.typed);
        EXPECT_EQ(openListRow(), L"Data") << narrow(c.typed);

        postClick(waitForChild(browse, WindowMatch(L"Button", L"OK")));
        waitUntilGone(browse);
        // The installer window takes the folder as it becomes active again.
        waitFor([&] { return GetForegroundWindow() == form; }, "the installer window active again");
        EXPECT_EQ(windowText(field), chosen) << narrow(c.typed);
    }
}

// Enter in the browse window presses the button that has the focus, however it got
// there; with the focus elsewhere it presses OK. The focus it had stays when the user
// comes back from another program.
TEST_F(Installer, EnterInTheBrowseWindowPressesTheFocusedButton) {
    enum class Pressed { Ok, Cancel };
    struct Case {
        const char* what;
        std::function<void()> focus;
        Pressed pressed;
    };
    const auto cancel = [&] { return waitForChild(browse, WindowMatch(L"Button", L"Cancel")); };
    // From Edit1, the first in the tab order, Tab by Tab.
    const auto tabTo = [&](HWND target) {
        postClick(edit);
        waitFor([&] { return focusIn(browse) == edit; }, "the focus on Edit1");
        for (int step = 0; step < 5 && focusIn(browse) != target; ++step) pressKey(VK_TAB);
    };
    // clang-format off
    const Case cases[] = {
        {"the focus where the window puts it first", [] {}, Pressed::Ok},
        {"a mouse press on Cancel released outside it",
         [&] {
             mouseDownAt(centreOf(windowRect(cancel())));
             moveMouseTo(centreOf(windowRect(edit)));
             mouseUpAt(centreOf(windowRect(edit)));
         },
         Pressed::Cancel},
        {"Tab to Cancel", [&] { tabTo(cancel()); }, Pressed::Cancel},
        {"Tab to Cancel and on to the field", [&] { tabTo(cancel()); pressKey(VK_TAB); }, Pressed::Ok},
        {"Tab to Cancel, then another program and back",
         [&] {
             tabTo(cancel());
             Process other(L"C:\\windows\\notepad.exe", copy);
             other.waitForInputIdle();  // its start is over: it takes the foreground no more by itself
             bringToForeground(waitForTopLevel(other, WindowMatch(L"Notepad", L"", true)));
             bringToForeground(browse);
         },
         Pressed::Cancel},
    };
    // clang-format on
    const std::wstring typed = testRoot + L"\\Elsewhere";  // the browse window opens with "C:"
    start();
    for (const auto& c : cases) {
        setDestination(typed);
        openBrowse();
        bringToForeground(browse);
        c.focus();
        if (c.pressed == Pressed::Cancel) {
            EXPECT_EQ(focusIn(browse), cancel()) << c.what;
        }
        const std::wstring chosen = windowText(edit);
        pressKey(VK_RETURN);
        waitUntilGone(browse);
        waitFor([&] { return GetForegroundWindow() == form; }, "the installer window active again");
        EXPECT_EQ(windowText(field), c.pressed == Pressed::Ok ? chosen : typed) << c.what;
    }
}

// A reader hears each stop as it takes the focus: the buttons by their captions, the
// destination field by the label before it.
TEST_F(Installer, TabGoesOkCancelBrowseField) {
    start();
    bringToForeground(form);
    WinEventListener listener(*installer);
    const struct {
        HWND control;
        const wchar_t* name;
    } order[] = {{button(L"OK"), L"OK"},
                 {button(L"Cancel"), L"Cancel"},
                 {button(L"Browse"), L"Browse"},
                 {field, L"Destination Directory:"}};
    ASSERT_EQ(focusIn(form), order[0].control) << describeWindow(focusIn(form));
    for (std::size_t step = 1; step <= std::size(order); ++step) {
        const auto& stop = order[step % std::size(order)];
        listener.clear();
        pressKey(VK_TAB);
        EXPECT_EQ(focusIn(form), stop.control) << "after Tab " << step;
        EXPECT_EQ(listener.waitForEvent(EVENT_OBJECT_FOCUS, stop.control).name, stop.name) << "after Tab " << step;
    }
}

// The browse window from the keyboard: Tab goes round its controls; in the folder list the
// arrow keys move the highlight, which the path field follows, and Enter opens the folder
// highlighted, as a double click does; OK hands the path back.
TEST_F(Installer, TheFolderListFromTheKeyboard) {
    CreateDirectoryW(testRoot.c_str(), nullptr);
    CreateDirectoryW((testRoot + L"\\Data").c_str(), nullptr);
    CreateDirectoryW((testRoot + L"\\Data\\Sub").c_str(), nullptr);
    start();
    setDestination(testRoot + L"\\Quib\\QuibCalc");
    openBrowse();
    bringToForeground(browse);
    const HWND list = waitForChild(browse, WindowMatch(L"ListBox", L""));
    const HWND order[] = {edit, drives, list, waitForChild(browse, WindowMatch(L"Button", L"OK")),
                          waitForChild(browse, WindowMatch(L"Button", L"Cancel"))};
    postClick(edit);
    waitFor([&] { return focusIn(browse) == edit; }, "the focus on Edit1");
    for (std::size_t step = 1; step <= std::size(order); ++step) {
        pressKey(VK_TAB);
        EXPECT_EQ(focusIn(browse), order[step % std::size(order)]) << "after Tab " << step;
    }
    pressKey(VK_TAB);
    pressKey(VK_TAB);
    ASSERT_EQ(focusIn(browse), list);

    ASSERT_EQ(openListRow(), testRoot.substr(testRoot.find_last_of(L'\\') + 1));
    const std::wstring sub = testRoot + L"\\Data\\Sub\\Quib\\QuibCalc";
    pressKey(VK_DOWN);  // to Data, the open folder's only subfolder
    EXPECT_EQ(windowText(edit), testRoot + L"\\Data\\Quib\\QuibCalc");
    pressKey(VK_RETURN);
    waitFor([&] { return openListRow() == L"Data"; }, "Data opened by Enter");
    EXPECT_TRUE(IsWindowVisible(browse)) << "Enter in the list is no OK";
    pressKey(VK_DOWN);  // to Sub
    EXPECT_EQ(windowText(edit), sub);
    EXPECT_EQ(openListRow(), L"Sub");
    postClick(order[3]);  // OK
    waitUntilGone(browse);
    waitFor([&] { return windowText(field) == sub; }, "the destination from Browse");
}

// The label above the destination field ends where the field begins, and
// leaves its top border as the field draws it.
TEST_F(Installer, DestinationLabelLeavesTheFieldsBorderVisible) {
    start();
    waitUntilPainted(form);
    const HWND label = waitForChild(form, WindowMatch(L"", L"Destination Directory:"));
    const RECT fieldFrame = windowRect(field);
    EXPECT_LE(windowRect(label).bottom, fieldFrame.top);
    const HWND panel = GetParent(field);
    // The Browse button reaches a row into the field at its right end.
    const LONG browseLeft = windowRect(button(L"Browse")).left;
    const auto borderPixel = [&](int x, int row) {
        POINT point{x, fieldFrame.top + row};
        ScreenToClient(panel, &point);
        return windowPixel(panel, point);
    };
    for (int row : {0, 1}) {
        const COLORREF border = borderPixel(browseLeft - 1, row);
        for (int x = fieldFrame.left + 2; x < browseLeft - 1; ++x)
            ASSERT_EQ(borderPixel(x, row), border) << "border row " << row << " at " << x - fieldFrame.left;
    }
}

TEST_F(Installer, DriveChangeJoinsTheDrivesFolderToTheProductFolder) {
    start();
    openBrowse();
    ASSERT_EQ(windowText(edit), shellFolder(CSIDL_PROGRAM_FILES) + L"\\Quib\\QuibCalc");
    // Drive Z: stands at its root, drive C: at the installer's current folder.
    chooseDrive(L'Z');
    waitFor([&] { return windowText(edit) == L"Z:\\Quib\\QuibCalc"; }, "Edit1 on drive Z:");
    EXPECT_EQ(openListRow(), L"Z:\\");
    chooseDrive(L'C');
    const std::wstring onDriveC = copy + L"\\Quib\\QuibCalc";
    waitFor([&] { return windowText(edit) == onDriveC; }, "Edit1 on drive C:");
    postClick(waitForChild(browse, WindowMatch(L"Button", L"OK")));
    waitUntilGone(browse);
    waitFor([&] { return windowText(field) == onDriveC; }, "the destination from Browse");
}

TEST_F(Installer, BrowseWithoutTheProductFolderOpensOnDriveC) {
    const std::wstring typed = testRoot + L"\\Elsewhere";
    start();
    setDestination(typed);
    // Selector and list stand on drive C already: Edit1 keeps "C:".
    openBrowse();
    EXPECT_EQ(windowText(edit), L"C:");
    EXPECT_EQ(windowText(drives), L"C:");
    EXPECT_EQ(openListRow(), copy.substr(copy.find_last_of(L'\\') + 1));
    chooseDrive(L'Z');
    cancelBrowse();
    EXPECT_EQ(windowText(field), typed);

    // Both go back to drive C from Z:, and the handlers write Edit1.
    openBrowse();
    EXPECT_EQ(windowText(drives), L"C:");
    EXPECT_EQ(windowText(edit), copy + L"\\Quib\\QuibCalc");
    cancelBrowse();
    EXPECT_EQ(windowText(field), typed);
}

// A large file keeps the copy going long enough, about half a second here, to
// see the notice from outside.
TEST_F(Installer, CopyNoticeIsUpWhileTheFilesAreCopied) {
    const HANDLE readMe =
        CreateFileW((copy + L"\\ReadMe.do_").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    LARGE_INTEGER size{};
    size.QuadPart = LargeFileBytes;
    SetFilePointerEx(readMe, size, nullptr, FILE_BEGIN);
    SetEndOfFile(readMe);
    CloseHandle(readMe);
    const std::wstring destination = testRoot + L"\\Calc";
    CreateDirectoryW(testRoot.c_str(), nullptr);
    CreateDirectoryW(destination.c_str(), nullptr);
    start();
    const HWND notice = waitForTopLevel(*installer, WindowMatch(L"TForm3", L"Copy"));
    EXPECT_FALSE(IsWindowVisible(notice));
    EXPECT_TRUE(findChild(notice, WindowMatch(L"Static", L"Dateien werden kopiert")));

    setDestination(destination);
    // Posted without the driver's wait: that would last until the copy is done.
    const HWND ok = button(L"OK");
    RECT okClient{};
    GetClientRect(ok, &okClient);
    const LPARAM centre = MAKELPARAM(okClient.right / 2, okClient.bottom / 2);
    PostMessageW(ok, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    PostMessageW(ok, WM_LBUTTONUP, 0, centre);
    waitFor([&] { return IsWindowVisible(notice) && !IsWindowEnabled(form); },
            "the copy notice over the disabled installer window", Millis(30000));

    groupShown = true;
    waitForTopLevel(*installer, WindowMatch(L"TForm1", L"QuibCalculator Setup", true), Millis(60000));
    EXPECT_FALSE(IsWindowVisible(notice));
    EXPECT_TRUE(IsWindowEnabled(form));
}

}  // namespace
}  // namespace quib::test
