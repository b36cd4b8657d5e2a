#include "tests/installer/installer_session.h"

#include <shellapi.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <fstream>
#include <iterator>

#include "tests/setup/setup_session.h"

namespace quib::test {

const wchar_t* const Caption = L"QuibCalculator V1.0";
const wchar_t* const UninstallKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\QuibCalculator";

// clang-format off
const FileRow Rows[33] = {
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
    {L"14.bm_", L"images\\14.bmp"},                 {L"15.bm_", L"images\\15.bmp"},
    {L"16.bm_", L"images\\16.bmp"},                 {L"17.bm_", L"images\\17.bmp"},
    {L"18.bm_", L"images\\18.bmp"},                 {L"19.bm_", L"images\\19.bmp"},
    {L"20.bm_", L"images\\20.bmp"},                 {L"21.bm_", L"images\\21.bmp"},
    {L"22.bm_", L"images\\22.bmp"},                 {L"23.bm_", L"images\\23.bmp"},
    {L"24.bm_", L"images\\24.bmp"},                 {L"ReadMe.do_", L"ReadMe.doc"},
    {L"uninstal.ex_", L"uninstall.exe"},
};
// clang-format on

std::string readBytes(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

HWND focusIn(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}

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

void endProgramsIn(const std::wstring& folder) {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        const HANDLE process =
            OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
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

std::wstring Installer::installationNote() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp) + L"quib-installation.txt";
}

void Installer::SetUp() {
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
    commonStartupItem = shellFolder(CSIDL_COMMON_STARTUP) + L"\\" + Caption + L".lnk";
    DeleteFileW(startupItem.c_str());
    DeleteFileW(commonStartupItem.c_str());
    RegDeleteKeyExW(HKEY_LOCAL_MACHINE, UninstallKey, KEY_WOW64_32KEY, 0);
    // What an installation makes for the whole machine, noted for e2e-state.sh to remove
    // should the test be killed on its way.
    std::ofstream(installationNote().c_str()) << "uninstall key and common start-up item\n";
}

void Installer::TearDown() {
    installer.reset();
    endProgramsIn(testRoot);
    endFolderWindows(groupShown ? 2 : 0);
    DeleteFileW(startupItem.c_str());
    DeleteFileW(commonStartupItem.c_str());
    RegDeleteKeyExW(HKEY_LOCAL_MACHINE, UninstallKey, KEY_WOW64_32KEY, 0);
    DeleteFileW(installationNote().c_str());
    removeTree(copy);
    removeTree(testRoot);
    CoUninitialize();
}

bool Installer::copyFrom(const wchar_t* medium, const wchar_t* name) const {
    return CopyFileW((std::wstring(medium) + L"\\" + name).c_str(), (copy + L"\\" + name).c_str(), FALSE);
}

void Installer::start() {
    installer = std::make_unique<Process>(copy + L"\\installer.exe", copy);
    form = waitForTopLevel(*installer, WindowMatch(L"TForm1", L"Setup", true));
    field = waitForChild(form, WindowMatch(L"Edit", L""));
}

HWND Installer::button(const wchar_t* caption) const { return waitForChild(form, WindowMatch(L"", caption, true)); }

void Installer::setDestination(const std::wstring& destination) const {
    SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(destination.c_str()));
}

MessageBoxInfo Installer::expectBox(const std::wstring& text) const {
    MessageBoxInfo box = waitForMessageBox(*installer, Millis(30000));
    EXPECT_EQ(box.text, text);
    return box;
}

void Installer::expectTheWayOut(const MessageBoxInfo& error) const {
    pressButton(error, IDOK);
    EXPECT_TRUE(IsWindowEnabled(form));
    EXPECT_FALSE(findTopLevel(*installer, WindowMatch(L"TForm3", L"Copy", true)));
    EXPECT_FALSE(findTopLevel(*installer, WindowMatch(L"TForm1", L"QuibCalculator Setup")));
}

void Installer::installChoosingJapan(const std::wstring& destination) {
    start();
    setDestination(destination);
    postClick(button(L"OK"));
    pressButton(expectBox(L"Directory does not exist!  Would you like to create this directory?"), IDOK);
    groupShown = true;
    {
        SetupWindow setup(*installer, destination);
        setup.waitForWindow();
        // The shell shows the group in folder windows that come in their own time: ended
        // here, as a user who spends a while in setup sees them come before, none comes over
        // the installer's last box.
        endFolderWindows(2);
        groupShown = false;
        bringToForeground(setup.form);
        setup.type(L'J');
        ASSERT_EQ(setup.selectedCountry(), L"Japan");
        clickAway(setup.okButton());
        waitUntilGone(setup.form, Millis(20000));
    }
    // Once setup has ended, the installer's last box has the keyboard: Enter answers it.
    const MessageBoxInfo done = expectBox(L"QuibCalculator V1.0 has been successfully installed!");
    try {
        waitFor([&] { return GetForegroundWindow() == done.window; }, "the last box with the keyboard");
    } catch (const DriverError& error) {
        throw DriverError(std::string(error.what()) + "; it is with " + describeWindow(GetForegroundWindow()));
    }
    pressKey(VK_RETURN);
    ASSERT_TRUE(installer->waitForExit());
}

void Installer::openBrowse() {
    postClick(button(L"Browse"));
    browse = waitForTopLevel(*installer, WindowMatch(L"TForm2", L"Browse Destination Folder", true));
    edit = waitForChild(browse, WindowMatch(L"Edit", L""));
    drives = waitForChild(browse, WindowMatch(L"ComboBox", L""));
}

void Installer::cancelBrowse() const {
    postClick(waitForChild(browse, WindowMatch(L"Button", L"Cancel")));
    waitUntilGone(browse);
    EXPECT_TRUE(IsWindowEnabled(form));
}

void Installer::chooseDrive(wchar_t letter) const {
    bringToForeground(browse);
    postClick(edit);
    pressKey(VK_TAB);
    ASSERT_EQ(focusIn(browse), drives);
    typeText(std::wstring(1, letter));
    waitFor([&] { return windowText(drives) == std::wstring{letter, L':'}; }, "the drive selector on the new drive");
}

void Installer::openFolderInList(const std::wstring& name) const {
    const HWND list = waitForChild(browse, WindowMatch(L"ListBox", L""));
    const int rows = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    int found = -1;
    for (int row = 0; row < rows; ++row) {
        wchar_t text[MAX_PATH] = L"";
        SendMessageW(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text));
        if (std::wstring(text).find(name) != std::wstring::npos) found = row;
    }
    ASSERT_GE(found, 0) << "no row for the subfolder " << narrow(name);
    RECT item{};
    SendMessageW(list, LB_GETITEMRECT, found, reinterpret_cast<LPARAM>(&item));
    postDoubleClick(list, MouseButton::Left, POINT{item.left + 20, (item.top + item.bottom) / 2});
}

std::wstring Installer::openListRow() const {
    const HWND list = waitForChild(browse, WindowMatch(L"ListBox", L""));
    wchar_t text[MAX_PATH] = L"";
    SendMessageW(list, LB_GETTEXT, SendMessageW(list, LB_GETCURSEL, 0, 0), reinterpret_cast<LPARAM>(text));
    std::wstring row = text;
    return row.substr(row.find_first_not_of(L' '));
}

}  // namespace quib::test
