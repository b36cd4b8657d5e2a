// The menu's commands: About with the info window, Help, Setup, and Exit.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/calculator/calculator.h"

namespace quib::test {
namespace {

// The stand-in for setup.exe lies beside this test program.
std::wstring standInProgram() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path = self;
    return path.substr(0, path.find_last_of(L'\\') + 1) + L"setup_stand_in.exe";
}

std::string fileBytes(const std::wstring& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw DriverError("cannot read " + narrow(path));
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    return bytes;
}

bool answers(HWND window, UINT milliseconds) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, milliseconds, &result) != 0;
}

class CommandsTest : public ::testing::Test {
protected:
    ProgramFolder folder;
};

TEST_F(CommandsTest, AboutShowsTheInfoWindowWhileTheCalculatorIsDisabled) {
    Calculator calculator(folder);
    // The start loads neither GDI+ nor the common controls: the info window's picture is
    // decoded when the window first shows, the tooltips are made on first use.
    calculator.process.waitForInputIdle();
    EXPECT_FALSE(hasLoaded(calculator.process, L"gdiplus.dll"));
    EXPECT_FALSE(hasLoaded(calculator.process, L"comctl32.dll"));
    calculator.chooseFromMenu(MenuItem::About);
    const HWND info = waitForTopLevel(calculator.process, WindowMatch(L"TForm2", L"Info", true));
    EXPECT_FALSE(IsWindowEnabled(calculator.form));
    RECT client{};
    GetClientRect(info, &client);
    EXPECT_EQ(client.right, 434);
    EXPECT_EQ(client.bottom, 146);
    const RECT place = windowRect(info);
    EXPECT_LE(std::abs(place.left + place.right - GetSystemMetrics(SM_CXSCREEN)), 1);
    EXPECT_LE(std::abs(place.top + place.bottom - GetSystemMetrics(SM_CYSCREEN)), 1);
    EXPECT_TRUE(findChild(info, WindowMatch(L"QuibLabel3D", L"QuibCalculator V1.0")));
    EXPECT_TRUE(findChild(info, WindowMatch(L"QuibGIFImage")));
    waitFor([&] { return hasLoaded(calculator.process, L"gdiplus.dll"); }, "GDI+ for the picture");

    // Its close box acts as OK; so do Enter on OK, which has the focus, and Escape.
    PostMessageW(info, WM_SYSCOMMAND, SC_CLOSE, 0);
    waitUntilGone(info);
    EXPECT_TRUE(IsWindowEnabled(calculator.form));
    calculator.activate();
    calculator.typeKeys("7");
    EXPECT_EQ(calculator.displayText(), L"7");

    for (const WORD key : {VK_RETURN, VK_ESCAPE}) {
        calculator.chooseFromMenu(MenuItem::About);
        waitFor([&] { return IsWindowVisible(info) != FALSE; }, "the info window again");
        bringToForeground(info);
        pressKey(key);
        waitUntilGone(info);
        EXPECT_TRUE(IsWindowEnabled(calculator.form)) << key;
    }
}

// Without its picture the info window shows all the same.
TEST_F(CommandsTest, ExitWhileTheInfoWindowShows) {
    folder.removeFile(L"quib.gif");
    Calculator calculator(folder);
    calculator.execute();
    calculator.chooseFromMenu(MenuItem::About);
    waitForTopLevel(calculator.process, WindowMatch(L"TForm2", L"Info", true));
    expectNoMessageBox(calculator.process, Millis(300));
    calculator.chooseFromMenu(MenuItem::Exit);
    ASSERT_TRUE(calculator.process.waitForExit());
    EXPECT_EQ(folder.readFile(L"pos.ini"), "[TPosSave]\r\nTop=132\r\nLeft=529\r\nWidth=103\r\nHeight=217\r\n");
}

// The viewer opens the help file of the program folder: its window bears the file's title.
TEST_F(CommandsTest, HelpAndF1OpenTheHelpFile) {
    Calculator calculator(folder);
    calculator.activate();
    pressKey(VK_F1);
    const HWND viewer = waitForTopLevel(calculator.process, WindowMatch(L"HH Parent", L"QuibCalculator Help", true));
    PostMessageW(viewer, WM_CLOSE, 0, 0);
    waitUntilGone(viewer);
    calculator.chooseFromMenu(MenuItem::Help);
    waitForTopLevel(calculator.process, WindowMatch(L"HH Parent", L"QuibCalculator Help", true));
}

// A click on 7 while setup runs: the calculator answers, so the click is taken into its
// queue, but it acts only once setup has ended.
void clickSevenWhileWaiting(const Calculator& calculator) {
    EXPECT_TRUE(answers(calculator.form, 5000)) << "the calculator answers while it waits";
    postClick(calculator.button(L"7"));
    EXPECT_EQ(calculator.displayText(), L"0");
}

void awaitTheSeven(const Calculator& calculator) {
    waitFor([&] { return calculator.displayText() == L"7"; }, "the click on 7 once setup has ended");
}

void answerBox(const Calculator& calculator, const std::wstring& text) {
    const MessageBoxInfo box = waitForMessageBox(calculator.process);
    EXPECT_EQ(box.caption, L"QuibCalculator");
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(boxIcon(box), BoxIcon::Stop);
    pressButton(box, IDOK);
}

// A help file that the viewer does not open is reported, naming it, from F1 and from the
// menu alike; no viewer window stays.
TEST_F(CommandsTest, HelpFileThatDoesNotOpenIsReported) {
    const std::string help = folder.readFile(L"Quibcalc.chm");
    std::string damagedInTheMiddle = help;
    for (std::size_t i = help.size() / 4; i < help.size() * 3 / 4; ++i) damagedInTheMiddle[i] = '\xA5';
    std::string randomBytes(help.size(), '\0');
    for (std::size_t i = 0; i < randomBytes.size(); ++i) randomBytes[i] = static_cast<char>((i * 7919 + 13) >> 3);
    const struct {
        const char* name;
        std::optional<std::string> bytes;  // none: a folder of that name
    } files[] = {
        {"empty", std::string()},
        {"random bytes", randomBytes},
        {"cut short", help.substr(0, help.size() / 2)},
        {"damaged in the middle", damagedInTheMiddle},
        {"a folder", std::nullopt},
    };
    const std::wstring box = L"The help file \"" + folder.path(L"Quibcalc.chm") + L"\" is missing or damaged.";
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        if (file.bytes) {
            folder.writeFile(L"Quibcalc.chm", *file.bytes);
        } else {
            folder.removeFile(L"Quibcalc.chm");
            ASSERT_TRUE(CreateDirectoryW(folder.path(L"Quibcalc.chm").c_str(), nullptr));
        }
        Calculator calculator(folder);
        calculator.activate();
        pressKey(VK_F1);
        answerBox(calculator, box);
        calculator.chooseFromMenu(MenuItem::Help);
        answerBox(calculator, box);
        EXPECT_FALSE(findTopLevel(calculator.process, WindowMatch(L"HH Parent", L"", true)));
        if (!file.bytes) RemoveDirectoryW(folder.path(L"Quibcalc.chm").c_str());
    }
    Calculator calculator(folder);
    calculator.activate();
    pressKey(VK_F1);
    answerBox(calculator, box);
}

// Setup starts "setup.exe" of the calculator's folder by its quoted full path and waits
// for it, running nothing meanwhile; what it saved applies at the next repaint.
TEST_F(CommandsTest, SetupStartsTheProgramBesideTheCalculatorAndWaits) {
    folder.writeFile(L"setup.exe", fileBytes(standInProgram()));
    Calculator calculator(folder);
    calculator.execute();
    const HWND setupButton = calculator.button(L"S");
    PostMessageW(setupButton, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageW(setupButton, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    waitFor([&] { return folder.exists(L"setup-started.txt"); }, "setup to start");
    EXPECT_EQ(folder.readFile(L"setup-started.txt"),
              narrow(L"\"" + folder.path(L"setup.exe") + L"\"\n" + folder.path()));
    clickSevenWhileWaiting(calculator);

    folder.writeFile(L"quibcalc.ini", settingsWith(folder.readFile(L"quibcalc.ini"), {{2, "14"}}));
    folder.writeFile(L"setup-release.txt", "");
    awaitTheSeven(calculator);
    calculator.repaint();
    calculator.activate();
    calculator.typeKeys("A100D");
    EXPECT_EQ(calculator.displayText(), L"108");

    // The same through the menu.
    folder.removeFile(L"setup-started.txt");
    folder.removeFile(L"setup-release.txt");
    calculator.typeKeys("A");
    calculator.chooseFromMenu(MenuItem::Setup);
    waitFor([&] { return folder.exists(L"setup-started.txt"); }, "setup to start from the menu");
    clickSevenWhileWaiting(calculator);
    folder.writeFile(L"setup-release.txt", "");
    awaitTheSeven(calculator);
}

// The real configuration tool: the calculator waits until its OK has saved and closed it.
TEST_F(CommandsTest, SetupRunsTheConfigurationTool) {
    Calculator calculator(folder);
    calculator.execute();
    postClick(calculator.button(L"S"));
    const HWND setup = waitForTopLevel(calculator.process, WindowMatch(L"", L"QuibCalculator Setup", true));
    clickSevenWhileWaiting(calculator);
    const FileReadWatch settings(folder.path(L"quibcalc.ini"));
    postClick(waitForChild(setup, WindowMatch(L"Button", L"OK")));
    awaitTheSeven(calculator);
    EXPECT_FALSE(IsWindow(setup));
    calculator.repaint();
    EXPECT_TRUE(settings.fileWasRead());
    calculator.activate();
    calculator.typeKeys("A100D");
    EXPECT_EQ(calculator.displayText(), L"195,58");
}

TEST_F(CommandsTest, SetupThatCannotStartIsReported) {
    if (folder.exists(L"setup.exe")) folder.removeFile(L"setup.exe");
    Calculator calculator(folder);
    calculator.chooseFromMenu(MenuItem::Setup);
    const MessageBoxInfo box = waitForMessageBox(calculator.process);
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr,
                   ERROR_FILE_NOT_FOUND, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring expected = text;
    LocalFree(text);
    while (!expected.empty() && (expected.back() == L'\n' || expected.back() == L'\r' || expected.back() == L'.'))
        expected.pop_back();
    EXPECT_EQ(box.text, expected + L" (error 2).");
    EXPECT_EQ(box.caption, L"QuibCalculator");
    pressButton(box, IDOK);
    EXPECT_TRUE(answers(calculator.form, 3000));
}

}  // namespace
}  // namespace quib::test
