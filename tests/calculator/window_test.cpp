// The window's place: hidden beyond the right screen edge, shown by Execute, hidden by
// "X" and Escape, dragged by its title strip, and kept in "pos.ini" across runs.
#include <gtest/gtest.h>

#include <climits>

#include "tests/calculator/calculator.h"
#include "tests/driver/forged_messages.h"

namespace quib::test {
namespace {

int screenWidth() { return GetSystemMetrics(SM_CXSCREEN); }

int widthOf(const RECT& rect) { return rect.right - rect.left; }

// Whether the calculator's thread runs the system's move loop.
bool inMoveLoop(const Calculator& calculator) {
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    return GetGUIThreadInfo(GetWindowThreadProcessId(calculator.form, nullptr), &thread) &&
           (thread.flags & GUI_INMOVESIZE);
}

// Real mouse input at a screen point, without the driver's wait for the pointer to get
// there: in the system's move loop the calculator holds Wine's grab of the X pointer, so
// Wine cannot move the X pointer for another program's input, and GetCursorPos reports
// the unmoved X pointer again 100 ms after the last input.
void sendMouse(POINT screenPoint, DWORD buttonFlags = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttonFlags;
    input.mi.dx = (screenPoint.x * 65536 + screenWidth() - 1) / screenWidth();
    input.mi.dy = (screenPoint.y * 65536 + GetSystemMetrics(SM_CYSCREEN) - 1) / GetSystemMetrics(SM_CYSCREEN);
    if (SendInput(1, &input, sizeof input) != 1) throw DriverError("the system took no mouse input");
}

// Drags the window by its title strip with the real mouse; returns where it ends up.
// The drag waits for what the calculator does: its move loop, the window's place.
RECT drag(const Calculator& calculator, int dx, int dy) {
    const RECT before = calculator.rect();
    const POINT grip = centreOf(windowRect(calculator.button(L"QuibCalc V1.0      ")));
    // The move loop starts at the first movement and moves the window from there on: the
    // whole way, give or take that first step.
    const auto followed = [&](const RECT& rect) {
        return std::abs(rect.left - before.left - dx) <= std::abs(dx) / 10 + 1 &&
               std::abs(rect.top - before.top - dy) <= std::abs(dy) / 10 + 1;
    };
    mouseDownAt(grip);
    sendMouse({grip.x + dx / 10, grip.y + dy / 10});
    waitFor([&] { return inMoveLoop(calculator); }, "the system's move loop");
    for (int step = 2; step <= 10; ++step) sendMouse({grip.x + dx * step / 10, grip.y + dy * step / 10});
    waitFor([&] { return followed(calculator.rect()); }, "the window to follow the mouse");
    sendMouse({grip.x + dx, grip.y + dy}, MOUSEEVENTF_LEFTUP);
    waitFor([&] { return !inMoveLoop(calculator); }, "the end of the move loop");
    const RECT after = calculator.rect();
    EXPECT_TRUE(followed(after));
    return after;
}

class WindowTest : public ::testing::Test {
protected:
    ProgramFolder folder;
};

// Another program can post any message to the window, with pointers of its choosing: a
// scale change (which only the system sends) with its rectangle nowhere, and a timer
// message that names ExitProcess as its procedure. Neither is followed: the calculator stays
// where it is and takes the next key. Keys come after posted messages, so once the key
// shows, the message has been taken from the queue.
TEST_F(WindowTest, ForgedScaleChangesAndTimerProceduresAreIgnored) {
    for (const auto& f : forgedMessages()) {
        Calculator calculator(folder);
        calculator.execute();
        const RECT before = calculator.rect();
        ASSERT_TRUE(PostMessageW(calculator.form, f.message, f.wParam, f.lParam)) << f.what;
        calculator.activate();
        calculator.typeKeys("7");
        EXPECT_EQ(calculator.displayText(), L"7") << f.what;
        EXPECT_TRUE(calculator.process.running()) << f.what;
        const RECT after = calculator.rect();
        EXPECT_TRUE(EqualRect(&before, &after)) << f.what;
    }
}

TEST_F(WindowTest, StartsBeyondTheRightEdgeAndExecuteShowsIt) {
    folder.removeFile(L"pos.ini");
    Calculator calculator(folder);
    waitFor([&] { return widthOf(calculator.rect()) == kAppliedWidth; }, "the applied width");
    EXPECT_TRUE(IsWindowVisible(calculator.form));
    EXPECT_EQ(calculator.rect().left, screenWidth());
    EXPECT_EQ(calculator.rect().top, kDesignedTop);
    EXPECT_TRUE(GetWindowLongW(calculator.form, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(GetWindowLongW(calculator.form, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0);

    calculator.execute();
    EXPECT_EQ(calculator.rect().left, kDesignedLeft);
    EXPECT_EQ(calculator.rect().top, kDesignedTop);
    // A double click is two presses, with the same result as one.
    doubleClickTrayIcon(calculator.trayIcon, calculator.process);
    EXPECT_EQ(calculator.rect().left, kDesignedLeft);
}

// Started at log-on the calculator gets another current directory: it finds its files
// beside its program file all the same.
TEST_F(WindowTest, WorksFromAnotherCurrentDirectory) {
    const ProgramFolder elsewhere(std::vector<std::wstring>{});
    Calculator calculator(folder, elsewhere.path());
    waitFor([&] { return widthOf(calculator.rect()) == kAppliedWidth; }, "the settings applied");
    expectNoMessageBox(calculator.process, Millis(500));
    folder.removeFile(L"pos.ini");
    calculator.chooseFromMenu(MenuItem::Exit);
    ASSERT_TRUE(calculator.process.waitForExit());
    EXPECT_TRUE(folder.exists(L"pos.ini"));
    EXPECT_FALSE(elsewhere.exists(L"pos.ini"));
}

TEST_F(WindowTest, HideShowAndDrag) {
    Calculator calculator(folder);
    calculator.execute();
    postClick(calculator.button(L"X"));
    EXPECT_EQ(calculator.rect().left, screenWidth());
    calculator.execute();
    EXPECT_EQ(calculator.rect().left, kDesignedLeft);

    // Dragged by the title strip, then Execute: back to the left edge of the last hide,
    // at the dragged height.
    const RECT dragged = drag(calculator, -100, 80);
    calculator.execute();
    EXPECT_EQ(calculator.rect().left, kDesignedLeft);
    EXPECT_EQ(calculator.rect().top, dragged.top);

    // Dragged, hidden and shown: back where it was dragged.
    const RECT draggedAgain = drag(calculator, -60, -40);
    postClick(calculator.button(L"X"));
    calculator.execute();
    EXPECT_EQ(calculator.rect().left, draggedAgain.left);
    EXPECT_EQ(calculator.rect().top, draggedAgain.top);

    // Escape hides too, and the keyboard goes: keys typed next no longer reach the strip.
    calculator.activate();
    pressKey(VK_ESCAPE);
    EXPECT_EQ(calculator.rect().left, screenWidth());
    EXPECT_NE(GetForegroundWindow(), calculator.form);
    calculator.execute();
    EXPECT_EQ(calculator.rect().left, draggedAgain.left);
}

// Where the user moves the strip, partly beyond the screen edge too, it stays (Wine's move
// loop keeps a dragged window on the screen: the test moves it as a drag under Windows can);
// hidden and shown again, it comes back wholly inside the work area, moved the least.
TEST_F(WindowTest, AMovedStripStaysWhereItIsAndShowingBringsItWhollyBack) {
    Calculator calculator(folder);
    calculator.execute();
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    const POINT moved{work.right - 50, work.bottom - 100};
    SetWindowPos(calculator.form, nullptr, moved.x, moved.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    calculator.activate();
    calculator.repaint();
    EXPECT_EQ(calculator.rect().left, moved.x);
    EXPECT_EQ(calculator.rect().top, moved.y);

    // Hidden, it keeps that left edge to come back to.
    postClick(calculator.button(L"X"));
    calculator.execute();
    EXPECT_EQ(calculator.rect().right, work.right);
    EXPECT_EQ(calculator.rect().bottom, work.bottom);
}

// Each control is a window of its own whose text is its caption; the display is a
// read-only, right-aligned edit box, lime on black; the buttons never take the focus.
TEST_F(WindowTest, ControlsAreRealWindows) {
    Calculator calculator(folder);
    calculator.execute();
    for (const wchar_t* caption :
         {L"0", L"1", L"2", L"3", L"4", L"5",       L"6",  L"7", L"8",  L"9",  L".", L"+/-", L"=",
          L"+", L"-", L"x", L"/", L"%", L"x\u00B2", L"AC", L"C", L"ST", L"RC", L"X", L"S"})
        EXPECT_TRUE(IsWindowVisible(calculator.button(caption))) << narrow(caption);

    const LONG style = GetWindowLongW(calculator.display, GWL_STYLE);
    EXPECT_TRUE(style & ES_READONLY);
    EXPECT_TRUE(style & ES_RIGHT);
    EXPECT_EQ(calculator.displayText(), L"0");
    const Pixels display = Pixels::fromScreen(clientRect(calculator.display));
    int lime = 0;
    for (int y = 0; y < display.height(); ++y)
        for (int x = 0; x < display.width(); ++x) lime += display.at(x, y) == RGB(0, 255, 0);
    EXPECT_GT(lime, 5);
    EXPECT_EQ(display.at(3, display.height() / 2), RGB(0, 0, 0));

    EXPECT_EQ(calculator.tooltipOf(calculator.button(L"RC")), L"Recall stored number");
    EXPECT_EQ(calculator.tooltipOf(calculator.button(L"X")), L"Hide");

    calculator.activate();
    clickAt(centreOf(windowRect(calculator.button(L"7"))));
    EXPECT_EQ(calculator.displayText(), L"7");
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(calculator.form, nullptr), &thread));
    EXPECT_EQ(thread.hwndFocus, calculator.form);
}

// "0x" values are read as hexadecimal; Exit writes the on-screen left edge of the last hide.
TEST_F(WindowTest, PositionFileRoundTrip) {
    folder.writeFile(L"pos.ini", "[TPosSave]\r\nTop=0x64\r\nLeft=0X1F4\r\nWidth=103\r\nHeight=217\r\n");
    Calculator calculator(folder);
    calculator.execute();
    EXPECT_EQ(calculator.rect().left, 500);
    EXPECT_EQ(calculator.rect().top, 100);

    calculator.activate();
    pressKey(VK_ESCAPE);
    calculator.chooseFromMenu(MenuItem::Exit);
    ASSERT_TRUE(calculator.process.waitForExit());
    EXPECT_EQ(folder.readFile(L"pos.ini"), "[TPosSave]\r\nTop=100\r\nLeft=500\r\nWidth=103\r\nHeight=217\r\n");
    waitFor([&] { return !IsWindow(calculator.trayIcon) || !IsWindowVisible(calculator.trayIcon); },
            "the tray icon to go");
}

// Escape or "X" again while hidden keeps the left edge that showing comes back to, also
// for the next start.
TEST_F(WindowTest, HidingAgainWhileHiddenKeepsThePlaceToComeBackTo) {
    Calculator calculator(folder);
    calculator.execute();
    calculator.activate();
    pressKey(VK_ESCAPE);
    pressKey(VK_ESCAPE);
    postClick(calculator.button(L"X"));
    EXPECT_EQ(calculator.rect().left, screenWidth());
    calculator.execute();
    EXPECT_EQ(calculator.rect().left, kDesignedLeft);

    calculator.activate();
    pressKey(VK_ESCAPE);
    pressKey(VK_ESCAPE);
    calculator.chooseFromMenu(MenuItem::Exit);
    ASSERT_TRUE(calculator.process.waitForExit());
    EXPECT_EQ(folder.readFile(L"pos.ini"), "[TPosSave]\r\nTop=132\r\nLeft=529\r\nWidth=103\r\nHeight=217\r\n");
}

// Where a saved place lies on no monitor, showing brings the window into the work area,
// keeping what of the place fits.
enum class Fit { Kept, ToLowEdge, ToHighEdge };

// Stands for the screen's width in a saved left edge.
constexpr int kScreenWidth = INT_MIN;

struct OffScreenCase {
    const char* name;
    int left, top;
    Fit horizontal, vertical;
};

void PrintTo(const OffScreenCase& place, std::ostream* out) { *out << place.name; }

class OffScreenPlace : public ::testing::TestWithParam<OffScreenCase> {
protected:
    ProgramFolder folder;
};

int fitted(int saved, Fit fit, LONG low, LONG high, int size) {
    // clang-format off
    switch (fit) {
    case Fit::Kept: return saved;
    case Fit::ToLowEdge: return low;
    case Fit::ToHighEdge: return high - size;
    }
    // clang-format on
    return saved;
}

TEST_P(OffScreenPlace, IsShownInTheWorkAreaAndSavedThere) {
    const OffScreenCase& place = GetParam();
    const int savedLeft = place.left == kScreenWidth ? screenWidth() : place.left;
    folder.writeFile(L"pos.ini", "[TPosSave]\r\nTop=" + std::to_string(place.top) +
                                     "\r\nLeft=" + std::to_string(savedLeft) + "\r\nWidth=103\r\nHeight=217\r\n");
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    const int left = fitted(savedLeft, place.horizontal, work.left, work.right, kAppliedWidth);
    const int top = fitted(place.top, place.vertical, work.top, work.bottom, 217);

    Calculator calculator(folder);
    calculator.execute();
    EXPECT_EQ(calculator.rect().left, left);
    EXPECT_EQ(calculator.rect().top, top);
    calculator.chooseFromMenu(MenuItem::Exit);
    ASSERT_TRUE(calculator.process.waitForExit());
    EXPECT_EQ(folder.readFile(L"pos.ini"), "[TPosSave]\r\nTop=" + std::to_string(top) +
                                               "\r\nLeft=" + std::to_string(left) + "\r\nWidth=103\r\nHeight=217\r\n");
}

INSTANTIATE_TEST_SUITE_P(SavedPlaces, OffScreenPlace,
                         ::testing::Values(
                             // The left edge of a hidden strip, as a second "X" used to keep it.
                             OffScreenCase{"HiddenEdge", kScreenWidth, 132, Fit::ToHighEdge, Fit::Kept},
                             OffScreenCase{"FarBeyond", 5000, 3000, Fit::ToHighEdge, Fit::ToHighEdge},
                             // A monitor to the left of this one, since unplugged.
                             OffScreenCase{"LeftOfTheScreen", -800, 100, Fit::ToLowEdge, Fit::Kept},
                             OffScreenCase{"AboveTheScreen", 200, -500, Fit::Kept, Fit::ToLowEdge}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, RightClickOnTheTrayIconOpensTheMenuAtTheMouse) {
    Calculator calculator(folder);
    clickTrayIcon(calculator.trayIcon, MouseButton::Right, calculator.process);
    const HWND menu = waitForPopupMenu(calculator.process);
    POINT mouse{};
    GetCursorPos(&mouse);
    const RECT menuRect = windowRect(menu);
    EXPECT_LE(std::abs(menuRect.left - mouse.x), 1);
    EXPECT_LE(std::abs(menuRect.top - mouse.y), 1);
    EXPECT_EQ(GetForegroundWindow(), calculator.form);
    closeMenu(menu);
    calculator.chooseFromMenu(MenuItem::Execute);
    EXPECT_EQ(calculator.rect().left, kDesignedLeft);
}

// A second start brings the running calculator forward and ends without a window or icon.
TEST_F(WindowTest, SecondInstanceEndsAtOnce) {
    Calculator first(folder);
    first.activate();
    first.typeKeys("42");
    const std::vector<HWND> icons = trayIcons();
    SetForegroundWindow(GetDesktopWindow());
    ASSERT_NE(GetForegroundWindow(), first.form);

    Process second(folder.path(L"QuibCalculator.exe"), folder.path());
    ASSERT_TRUE(second.waitForExit());
    EXPECT_EQ(second.exitCode(), 0u);
    EXPECT_EQ(trayIcons(), icons);
    EXPECT_EQ(first.displayText(), L"42");
    waitFor([&] { return GetForegroundWindow() == first.form; }, "the first calculator in front");
}

}  // namespace
}  // namespace quib::test
