// The installer from a copy of the built medium, driven like a user drives it,
// with the system's own shell making the start-up entry.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/driver/driver.h"

namespace quib::test {
namespace {

const wchar_t* const Caption = L"QuibCalculator V1.0";
constexpr LONGLONG LargeFileBytes = 128LL << 20;

struct Row {
    const wchar_t* source;
    const wchar_t* target;
};

const Row Rows[] = {
    {L"QuibCalculator.ex_", L"QuibCalculator.exe"}, {L"quib.gif", L"quib.gif"},
    {L"Quibcalc.ch_", L"Quibcalc.chm"},             {L"quibcalc.in_", L"quibcalc.ini"},
    {L"pos.in_", L"pos.ini"},                       {L"setup.ex_", L"setup.exe"},
    {L"0.bm_", L"images\\0.bmp"},                   {L"1.bm_", L"images\\1.bmp"},
    {L"2.bm_", L"images\\2.bmp"},                   {L"3.bm_", L"images\\3.bmp"},
    {L"4.bm_", L"images\\4.bmp"},                   {L"5.bm_", L"images\\5.bmp"},
    {L"6.bm_", L"images\\6.bmp"},                   {L"7.bm_", L"images\\7.bmp"},
    {L"8.bm_", L"images\\8.bmp"},                   {L"9.bm_", L"images\\9.bmp"},
    {L"10.bm_", L"images\\10.bmp"},                 {L"11.bm_", L"images\\11.bmp"},
    {L"12.bm_", L"images\\12.bmp"},                 {L"13.bm_", L"images\\13.bmp"},
    {L"14.bm_", L"images\\14.bmp"},                 {L"ReadMe.do_", L"ReadMe.doc"},
};

std::string readBytes(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring shellFolder(int folder) {
    wchar_t path[MAX_PATH] = L"";
    SHGetFolderPathW(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

void removeTree(const std::wstring& path) {
    const std::wstring from = path + L'\0';
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags = FOF_NO_UI;
    SHFileOperationW(&operation);
}

// The window with the keyboard focus in the thread of window.
HWND focusIn(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}

struct Shortcut {
    std::wstring path, workingDirectory;
};

Shortcut readShortcut(const std::wstring& file) {
    Shortcut shortcut;
    IShellLinkW* link = nullptr;
    IPersistFile* persist = nullptr;
    wchar_t text[MAX_PATH] = L"";
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link))) &&
        SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist))) &&
        SUCCEEDED(persist->Load(file.c_str(), STGM_READ))) {
        link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
        shortcut.path = text;
        link->GetWorkingDirectory(text, MAX_PATH);
        shortcut.workingDirectory = text;
    }
    if (persist) persist->Release();
    if (link) link->Release();
    return shortcut;
}

// The shell shows the start-up group in a folder window of a process of its own; end them.
BOOL CALLBACK endFolderWindow(HWND window, LPARAM ended) {
    wchar_t className[64] = L"";
    GetClassNameW(window, className, 64);
    if (lstrcmpW(className, L"ExplorerWClass") != 0 && lstrcmpW(className, L"CabinetWClass") != 0) return TRUE;
    // They do not answer WM_CLOSE here, and would hold the test's output open.
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    if (const HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id)) {
        TerminateProcess(process, 0);
        WaitForSingleObject(process, 10000);
        CloseHandle(process);
        ++*reinterpret_cast<int*>(ended);
    }
    return TRUE;
}

// ShowGroup is sent twice, and each opens a window, in its own time: wait for
// as many as are expected. A new shortcut below the Start Menu also starts the
// system's menu builder, which waits on and would hold the test's output open as well.
void endFolderWindows(int expected) {
    int ended = 0;
    EnumWindows(endFolderWindow, reinterpret_cast<LPARAM>(&ended));
    for (int tries = 0; tries < 100 && ended < expected; ++tries) {
        Sleep(100);
        EnumWindows(endFolderWindow, reinterpret_cast<LPARAM>(&ended));
    }
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (lstrcmpiW(entry.szExeFile, L"winemenubuilder.exe") != 0) continue;
        if (const HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID)) {
            TerminateProcess(process, 0);
            WaitForSingleObject(process, 10000);
            CloseHandle(process);
        }
    }
    CloseHandle(snapshot);
}

// The shell starts a shortcut's program without handing out its process:
// end every process whose program lies in folder.
void endProgramsIn(const std::wstring& folder) {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        const HANDLE process = OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
        if (!process) continue;
        wchar_t image[MAX_PATH] = L"";
        DWORD size = MAX_PATH;
        if (QueryFullProcessImageNameW(process, 0, image, &size) && std::wstring(image).rfind(folder + L"\\", 0) == 0) {
            TerminateProcess(process, 0);
            WaitForSingleObject(process, 10000);
        }
        CloseHandle(process);
    }
    CloseHandle(snapshot);
}

class Installer : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        wchar_t medium[MAX_PATH] = L"";
        ASSERT_TRUE(GetEnvironmentVariableW(L"QUIB_MEDIUM_DIR", medium, MAX_PATH)) << "QUIB_MEDIUM_DIR not set";
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        const std::wstring id = std::to_wstring(GetCurrentProcessId()) + L"-" +
                                widen(::testing::UnitTest::GetInstance()->current_test_info()->name());
        copy = std::wstring(temp) + L"quib-medium-" + id;
        CreateDirectoryW(copy.c_str(), nullptr);
        for (const auto* name : {L"installer.exe"}) ASSERT_TRUE(copyFrom(medium, name)) << narrow(name);
        for (const auto& row : Rows) ASSERT_TRUE(copyFrom(medium, row.source)) << narrow(row.source);
        testRoot = shellFolder(CSIDL_PROGRAM_FILES) + L"\\Quib Test " + id;
        startupItem = shellFolder(CSIDL_STARTUP) + L"\\" + Caption + L".lnk";
        DeleteFileW(startupItem.c_str());
    }
    void TearDown() override {
        installer.reset();
        endProgramsIn(testRoot);
        endFolderWindows(groupShown ? 2 : 0);
        DeleteFileW(startupItem.c_str());
        removeTree(copy);
        removeTree(testRoot);
        CoUninitialize();
    }
    bool copyFrom(const wchar_t* medium, const wchar_t* name) const {
        return CopyFileW((std::wstring(medium) + L"\\" + name).c_str(), (copy + L"\\" + name).c_str(), FALSE);
    }

    // Starts the installer from the medium copy and waits for its window.
    void start() {
        installer = std::make_unique<Process>(copy + L"\\installer.exe", copy);
        form = waitForTopLevel(*installer, WindowMatch(L"TForm1", L"Setup", true));
        field = waitForChild(form, WindowMatch(L"Edit", L""));
    }
    HWND button(const wchar_t* caption) const { return waitForChild(form, WindowMatch(L"", caption, true)); }
    void setDestination(const std::wstring& destination) const {
        SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(destination.c_str()));
    }
    MessageBoxInfo expectBox(const std::wstring& text) const {
        MessageBoxInfo box = waitForMessageBox(*installer, Millis(30000));
        EXPECT_EQ(box.text, text);
        return box;
    }

    // Presses Browse and waits for the browse window, its Edit1 and drive selector.
    void openBrowse() {
        postClick(button(L"Browse"));
        browse = waitForTopLevel(*installer, WindowMatch(L"TForm2", L"Browse Destination Folder", true));
        edit = waitForChild(browse, WindowMatch(L"Edit", L""));
        drives = waitForChild(browse, WindowMatch(L"ComboBox", L""));
    }
    void cancelBrowse() const {
        postClick(waitForChild(browse, WindowMatch(L"Button", L"Cancel")));
        waitUntilGone(browse);
        EXPECT_TRUE(IsWindowEnabled(form));
    }
    // Picks a drive in the selector with its letter key, as a user does.
    void chooseDrive(wchar_t letter) const {
        bringToForeground(browse);
        postClick(edit);
        pressKey(VK_TAB);
        ASSERT_EQ(focusIn(browse), drives);
        typeText(std::wstring(1, letter));
        waitFor([&] { return windowText(drives) == std::wstring{letter, L':'}; }, "the drive selector on the new drive");
    }
    // The folder the browse window's list has open: the text of its selected row.
    std::wstring openListRow() const {
        const HWND list = waitForChild(browse, WindowMatch(L"ListBox", L""));
        wchar_t text[MAX_PATH] = L"";
        SendMessageW(list, LB_GETTEXT, SendMessageW(list, LB_GETCURSEL, 0, 0), reinterpret_cast<LPARAM>(text));
        std::wstring row = text;
        return row.substr(row.find_first_not_of(L' '));
    }

    std::wstring copy, testRoot, startupItem;
    // The installation got to the start-up entry, where the shell opens its folder windows.
    bool groupShown = false;
    std::unique_ptr<Process> installer;
    HWND browse = nullptr;
    HWND edit = nullptr;
    HWND drives = nullptr;
    HWND form = nullptr;
    HWND field = nullptr;
};

TEST_F(Installer, InstallsFromTheMediumIntoANewDestination) {
    const std::wstring destination = testRoot + L"\\Quib\\QuibCalc";
    start();
    EXPECT_EQ(windowText(field), shellFolder(CSIDL_PROGRAM_FILES) + L"\\Quib\\QuibCalc");
    setDestination(destination);
    postClick(button(L"OK"));
    pressButton(expectBox(L"Directory does not exist!  Would you like to create this directory?"), IDOK);

    groupShown = true;
    // setup runs from the destination; the success message waits for it.
    const HWND setupWindow = waitForTopLevel(*installer, WindowMatch(L"TForm1", L"QuibCalculator Setup", true), Millis(30000));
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

    pressButton(expectBox(L"QuibCalculator V1.0 has been successfully installed!"), IDCANCEL);
    EXPECT_TRUE(installer->waitForExit());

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

TEST_F(Installer, MissingFileStopsTheInstallationWithAWayOut) {
    DeleteFileW((copy + L"\\3.bm_").c_str());
    const std::wstring destination = testRoot + L"\\Calc";
    CreateDirectoryW(testRoot.c_str(), nullptr);
    CreateDirectoryW(destination.c_str(), nullptr);
    start();
    setDestination(destination);
    postClick(button(L"OK"));  // existing destination: no question, "images" made
    const MessageBoxInfo error = expectBox(L"File not found.");
    EXPECT_EQ(error.caption, L"Setup");
    for (std::size_t i = 0; i < std::size(Rows); ++i)
        EXPECT_EQ(exists(destination + L"\\" + Rows[i].target), i < 9) << narrow(Rows[i].target);
    EXPECT_FALSE(exists(startupItem));
    pressButton(error, IDOK);
    EXPECT_TRUE(IsWindowEnabled(form));
    EXPECT_FALSE(findTopLevel(*installer, WindowMatch(L"TForm3", L"Copy", true)));
    EXPECT_FALSE(findTopLevel(*installer, WindowMatch(L"TForm1", L"QuibCalculator Setup")));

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

TEST_F(Installer, BrowseWindowHandsBackOnlyOnOk) {
    CreateDirectoryW(testRoot.c_str(), nullptr);
    CreateDirectoryW((testRoot + L"\\Data").c_str(), nullptr);
    const std::wstring typed = testRoot + L"\\Quib\\QuibCalc";
    start();
    setDestination(typed);

    postClick(button(L"Browse"));
    HWND browse = waitForTopLevel(*installer, WindowMatch(L"TForm2", L"Browse Destination Folder", true));
    HWND edit = waitForChild(browse, WindowMatch(L"Edit", L""));
    EXPECT_FALSE(IsWindowEnabled(form));
    EXPECT_EQ(windowText(edit), typed);
    postClick(waitForChild(browse, WindowMatch(L"Button", L"Cancel")));
    waitUntilGone(browse);
    EXPECT_TRUE(IsWindowEnabled(form));
    EXPECT_EQ(windowText(field), typed);

    postClick(button(L"Browse"));
    browse = waitForTopLevel(*installer, WindowMatch(L"TForm2", L"Browse Destination Folder", true));
    const HWND list = waitForChild(browse, WindowMatch(L"ListBox", L""));
    const int rows = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    int data = -1;
    for (int row = 0; row < rows; ++row) {
        wchar_t text[MAX_PATH] = L"";
        SendMessageW(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text));
        if (std::wstring(text).find(L"Data") != std::wstring::npos) data = row;
    }
    ASSERT_GE(data, 0) << "no row for the subfolder Data";
    RECT item{};
    SendMessageW(list, LB_GETITEMRECT, data, reinterpret_cast<LPARAM>(&item));
    postDoubleClick(list, MouseButton::Left, POINT{item.left + 20, (item.top + item.bottom) / 2});
    waitFor([&] { return windowText(edit) == testRoot + L"\\Data\\Quib\\QuibCalc"; }, "Edit1 after the folder change");
    EXPECT_EQ(windowText(field), typed);
    postClick(waitForChild(browse, WindowMatch(L"Button", L"OK")));
    waitUntilGone(browse);
    waitFor([&] { return windowText(field) == testRoot + L"\\Data\\Quib\\QuibCalc"; }, "the destination from Browse");
}

TEST_F(Installer, TabGoesOkCancelBrowseField) {
    start();
    bringToForeground(form);
    const HWND order[] = {button(L"OK"), button(L"Cancel"), button(L"Browse"), field};
    ASSERT_EQ(focusIn(form), order[0]) << describeWindow(focusIn(form));
    for (std::size_t step = 1; step <= std::size(order); ++step) {
        pressKey(VK_TAB);
        EXPECT_EQ(focusIn(form), order[step % std::size(order)]) << "after Tab " << step;
    }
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
    const HANDLE readMe = CreateFileW((copy + L"\\ReadMe.do_").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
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
