// The strip from the keyboard alone: Tab through its buttons, as a reader hears each; Space
// presses the focused one while Enter stays =; hiding it hands the keyboard back to the
// program the user came from; while setup runs the strip answers a reader but runs nothing,
// and once setup has ended the keyboard comes back.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/calculator/calculator.h"
#include "tests/driver/forged_messages.h"

namespace quib::test {
namespace {

HWND focusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

DWORD processOf(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process;
}

// Notepad stands for the program the user works in before the calculator.
class OtherProgram {
public:
    explicit OtherProgram(const std::wstring& folder)
        : process_(L"C:\\windows\\notepad.exe", folder),
          window(waitForTopLevel(process_, WindowMatch(L"Notepad", L"", true))),
          text(waitForChild(window, WindowMatch(L"Edit"))) {
        process_.waitForInputIdle();  // its start is over: it takes the foreground no more by itself
    }
    void end() { process_.terminate(); }

private:
    Process process_;

public:
    const HWND window;
    const HWND text;
};

class FocusTest : public ::testing::Test {
protected:
    ProgramFolder folder;
    Calculator calculator{folder};
};

TEST_F(FocusTest, TabWalksTheDisplayThenTheButtonsRowByRow) {
    calculator.execute();
    WinEventListener listener(calculator.process);
    struct Stop {
        HWND control;
        const wchar_t* name;
    };
    // clang-format off
    const Stop order[] = {
        {calculator.display, L"Display is 0"},
        {calculator.button(L"X"), L"Hide"},
        {calculator.euroFlag(), L"Convert to Euro"},
        {calculator.nationalFlag(), L"Convert to Deutsche Mark"},
        {calculator.button(L"S"), L"SET"},
        {calculator.button(L"ST"), L"Store Number"}, {calculator.button(L"RC"), L"Recall stored number"},
        {calculator.button(L"C"), L"Clear"}, {calculator.button(L"AC"), L"Clear all"},
        {calculator.button(L"x\u00B2"), L"Square"}, {calculator.button(L"%"), L"Percent"},
        {calculator.button(L"/"), L"Divided By"}, {calculator.button(L"x"), L"Times"},
        {calculator.button(L"7"), L"Seven"}, {calculator.button(L"8"), L"Eight"}, {calculator.button(L"9"), L"Nine"},
        {calculator.button(L"-"), L"Minus"},
        {calculator.button(L"4"), L"Four"}, {calculator.button(L"5"), L"Five"}, {calculator.button(L"6"), L"Six"},
        {calculator.button(L"+"), L"Plus"},
        {calculator.button(L"1"), L"One"}, {calculator.button(L"2"), L"Two"}, {calculator.button(L"3"), L"Three"},
        {calculator.button(L"="), L"Equals"},
        {calculator.button(L"0"), L"Zero"}, {calculator.button(L"."), L"Decimal Separator"},
        {calculator.button(L"+/-"), L"Change Sign"},
    };
    // clang-format on
    const std::size_t stops = std::size(order);
    for (std::size_t step = 0; step <= stops; ++step) {
        const Stop& stop = order[step % stops];
        SCOPED_TRACE(narrow(stop.name));
        listener.clear();
        pressKey(VK_TAB);
        ASSERT_EQ(focusOf(calculator.form), stop.control) << "after " << step + 1 << " Tab presses";
        EXPECT_EQ(listener.waitForEvent(EVENT_OBJECT_FOCUS, stop.control).name, stop.name);
        EXPECT_TRUE(readAccessible(stop.control).state & STATE_SYSTEM_FOCUSED);
    }
    pressKey(VK_TAB, Modifier::Shift);
    EXPECT_EQ(focusOf(calculator.form), order[stops - 1].control) << "Shift+Tab from the first stop";
    pressKey(VK_TAB, Modifier::Shift);
    EXPECT_EQ(focusOf(calculator.form), order[stops - 2].control) << "Shift+Tab from the last stop";
    EXPECT_EQ(calculator.displayText(), L"0") << "Tab moves, and presses nothing";
}

// The strip's Enter is = wherever the focus is: the focused button presses with Space only.
TEST_F(FocusTest, SpacePressesTheFocusedButtonAndEnterStaysEquals) {
    calculator.execute();
    calculator.typeKeys("2+");
    const HWND seven = calculator.button(L"7");
    for (int tab = 0; tab < 30 && focusOf(calculator.form) != seven; ++tab) pressKey(VK_TAB);
    ASSERT_EQ(focusOf(calculator.form), seven);
    pressKey(VK_SPACE);
    EXPECT_EQ(calculator.displayText(), L"7");
    pressKey(VK_RETURN);
    EXPECT_EQ(calculator.displayText(), L"9");
    calculator.typeKeys("+");
    pressKey(VK_SPACE);
    EXPECT_EQ(calculator.displayText(), L"7");
    pressKey(VK_RETURN);
    EXPECT_EQ(calculator.displayText(), L"16");
}

// Shown from the tray icon or from its menu, the strip takes the keyboard; hidden with
// Escape or its X, it gives the keyboard back to the program the user came from, where the
// next key then lands.
TEST_F(FocusTest, HidingHandsTheKeyboardBackToTheProgramItCameFrom) {
    OtherProgram other(folder.path());
    const std::function<void()> shows[] = {[&] { calculator.execute(); },
                                           [&] { calculator.chooseFromMenu(MenuItem::Execute); }};
    const std::function<void()> hides[] = {[] { pressKey(VK_ESCAPE); }, [&] { postClick(calculator.button(L"X")); }};
    std::wstring typed;
    for (std::size_t show = 0; show < std::size(shows); ++show) {
        for (std::size_t hide = 0; hide < std::size(hides); ++hide) {
            SCOPED_TRACE("show " + std::to_string(show) + ", hide " + std::to_string(hide));
            bringToForeground(other.window);
            shows[show]();
            waitFor([&] { return GetForegroundWindow() == calculator.form; }, "the strip with the keyboard");
            calculator.typeKeys("A5");
            EXPECT_EQ(calculator.displayText(), L"5");
            hides[hide]();
            waitFor([&] { return GetForegroundWindow() == other.window; }, "the keyboard back in the other program");
            typeText(L"8");
            typed += L"8";
            EXPECT_EQ(windowText(other.text), typed);
            EXPECT_EQ(calculator.displayText(), L"5");
        }
    }
}

// The program the user came from has ended meanwhile: the keyboard goes to no window of ours.
TEST_F(FocusTest, HiddenAfterTheOtherProgramEndedTheStripKeepsNoKeyboard) {
    OtherProgram other(folder.path());
    bringToForeground(other.window);
    calculator.execute();
    waitFor([&] { return GetForegroundWindow() == calculator.form; }, "the strip with the keyboard");
    other.end();
    pressKey(VK_ESCAPE);
    waitFor([&] { return GetForegroundWindow() != calculator.form; }, "the keyboard away from the strip");
    const HWND now = GetForegroundWindow();
    EXPECT_TRUE(!now || processOf(now) != calculator.process.id()) << describeWindow(now);
}

// Once setup has ended, the strip takes the keyboard back where it is shown; started while
// the strip is hidden, the keyboard goes back to the program the user came from.
TEST_F(FocusTest, AfterSetupTheKeyboardComesBack) {
    OtherProgram other(folder.path());
    calculator.execute();
    postClick(calculator.button(L"S"));
    HWND setup = waitForTopLevel(calculator.process, WindowMatch(L"", L"QuibCalculator Setup", true));
    bringToForeground(setup);
    pressKey(VK_ESCAPE);  // Cancel
    waitUntilGone(setup);
    waitFor([&] { return GetForegroundWindow() == calculator.form; }, "the strip with the keyboard after setup");
    calculator.typeKeys("A4");
    EXPECT_EQ(calculator.displayText(), L"4");

    pressKey(VK_ESCAPE);
    bringToForeground(other.window);
    calculator.chooseFromMenu(MenuItem::Setup);
    setup = waitForTopLevel(calculator.process, WindowMatch(L"", L"QuibCalculator Setup", true));
    bringToForeground(setup);
    pressKey(VK_ESCAPE);
    waitUntilGone(setup);
    waitFor([&] { return GetForegroundWindow() == other.window; }, "the other program with the keyboard after setup");
}

// While setup runs the strip answers a reader at once, and takes what the reader and the
// mouse ask of it into its queue without running it, nor spending time on it; once setup
// has ended both run.
TEST_F(FocusTest, WhileSetupRunsTheStripAnswersAReaderAndRunsNothing) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring program = self;
    CopyFileW((program.substr(0, program.find_last_of(L'\\') + 1) + L"setup_stand_in.exe").c_str(),
              folder.path(L"setup.exe").c_str(), FALSE);
    calculator.execute();
    postClick(calculator.button(L"S"));
    waitFor([&] { return folder.exists(L"setup-started.txt"); }, "setup to start");

    const HWND seven = calculator.button(L"7");
    const AccessibleInfo read = readAccessible(seven);
    EXPECT_EQ(read.name, L"Seven");
    EXPECT_EQ(readAccessible(calculator.display).name, L"Display is 0");
    EXPECT_TRUE(AccessibleObject(seven).doDefaultAction());
    // The windows through which COM brings the reader's calls are served during the wait, but
    // not what another program forges to them.
    std::vector<HWND> comWindows;
    for (HWND window = nullptr; (window = FindWindowExW(HWND_MESSAGE, window, L"OleMainThreadWndClass", nullptr));) {
        if (processOf(window) == processOf(calculator.form)) comWindows.push_back(window);
    }
    ASSERT_FALSE(comWindows.empty()) << "no window of COM in the strip";
    for (const auto& f : forgedMessages()) {
        for (HWND com : comWindows) ASSERT_TRUE(PostMessageW(com, f.message, f.wParam, f.lParam)) << f.what;
    }
    postClick(seven);
    const Millis before = calculator.process.cpuTime();
    Sleep(1000);  // a second in which the waiting strip has nothing to do
    EXPECT_LT((calculator.process.cpuTime() - before).count(), 300) << "the wait spends no time";
    EXPECT_EQ(calculator.displayText(), L"0");

    folder.writeFile(L"setup-release.txt", "");
    waitFor([&] { return calculator.displayText() == L"77"; }, "the reader's press and the click after setup");
}

}  // namespace
}  // namespace quib::test
