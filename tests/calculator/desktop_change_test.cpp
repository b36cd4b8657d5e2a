// The strip's place when the desktop changes size while the calculator runs. The calculator
// runs in a Wine virtual desktop of its own, which a small program inside it (desktop_size)
// makes larger or smaller, as a change of resolution or of monitors does.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "tests/calculator/calculator.h"

namespace quib::test {
namespace {

// What the calculator's tray icon sends it for a press of the left button: Execute. The
// icon of a virtual desktop lies in that desktop's task bar, out of reach of real input here.
constexpr UINT kTrayMessage = WM_APP + 1;
constexpr WPARAM kTrayIconId = 1;

struct DesktopSize {
    int width, height;
};

std::wstring sizeText(const DesktopSize& size) {
    return std::to_wstring(size.width) + L"x" + std::to_wstring(size.height);
}

std::wstring besideTestProgram(const std::wstring& name) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    return folder.substr(0, folder.find_last_of(L'\\') + 1) + name;
}

std::wstring explorerProgram() {
    wchar_t folder[MAX_PATH] = {};
    GetWindowsDirectoryW(folder, MAX_PATH);
    return std::wstring(folder) + L"\\explorer.exe";
}

struct FormSearch {
    HWND found = nullptr;
};

BOOL CALLBACK findForm(HWND window, LPARAM search) {
    if (!WindowMatch(kFormClass, kFormTitle).matches(window)) return TRUE;
    reinterpret_cast<FormSearch*>(search)->found = window;
    return FALSE;
}

// The calculator of `folder`, started by Wine's explorer in a new virtual desktop.
class DesktopCalculator {
public:
    DesktopCalculator(const ProgramFolder& folder, const std::wstring& name, DesktopSize size)
        : folder_(folder),
          name_(name),
          explorer_(explorerProgram(), folder.path(),
                    L"/desktop=" + name + L"," + sizeText(size) + L" \"" + folder.path(L"QuibCalculator.exe") + L"\"") {
        desktop_ = waitFor([&] { return OpenDesktopW(name_.c_str(), 0, FALSE, GENERIC_ALL); }, "the virtual desktop");
        form = waitFor(
            [&] {
                FormSearch search;
                EnumDesktopWindows(desktop_, findForm, reinterpret_cast<LPARAM>(&search));
                return search.found;
            },
            "the calculator in the virtual desktop");
        waitFor([&] { return rect().right - rect().left == kAppliedWidth; }, "the applied width");
    }
    // Wine 8 gives the whole session the size a virtual desktop is made with or changed to,
    // and then knows no other: the desktop takes the session's size of before again, so
    // that later tests find their screen.
    ~DesktopCalculator() {
        try {
            resize(sessionSize_);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "the session's size of before was not restored: " << error.what();
        }
        CloseDesktop(desktop_);
    }
    DesktopCalculator(const DesktopCalculator&) = delete;
    DesktopCalculator& operator=(const DesktopCalculator&) = delete;

    HWND form = nullptr;

    RECT rect() const { return windowRect(form); }
    // The icon's left click as the notification area's version 4 reports it.
    void execute() const { PostMessageW(form, kTrayMessage, 0, MAKELPARAM(WM_LBUTTONDOWN, kTrayIconId)); }
    void hide() const { postClick(waitForChild(form, WindowMatch(L"QuibGradientButton", L"X"))); }
    void exit() const {
        PostMessageW(form, WM_CLOSE, 0, 0);
        waitFor([&] { return !IsWindow(form); }, "the calculator to end");
    }

    // Changes the desktop's size from inside it, checks that the screen metrics follow, and
    // returns the work area the desktop then has, within the desktop: Wine 8 reports part
    // of the work area of before the change.
    RECT resize(DesktopSize size) const {
        const std::wstring result = L"desktop size.txt";
        Process sizer(explorerProgram(), folder_.path(),
                      L"/desktop=" + name_ + L" \"" + besideTestProgram(L"desktop_size.exe") + L"\" " +
                          std::to_wstring(size.width) + L" " + std::to_wstring(size.height) + L" \"" +
                          folder_.path(result) + L"\"");
        waitFor([&] { return folder_.exists(result); }, "the new size of the desktop");
        std::istringstream reported(folder_.readFile(result));
        folder_.removeFile(result);
        int width = 0, height = 0;
        RECT reportedWork{};
        reported >> width >> height >> reportedWork.left >> reportedWork.top >> reportedWork.right >>
            reportedWork.bottom;
        EXPECT_EQ(width, size.width);
        EXPECT_EQ(height, size.height);
        const RECT desktop{0, 0, size.width, size.height};
        RECT work{};
        IntersectRect(&work, &reportedWork, &desktop);
        EXPECT_TRUE(work.right - work.left > kAppliedWidth && work.bottom - work.top > 217)
            << "work area " << reportedWork.left << "," << reportedWork.top << " to " << reportedWork.right << ","
            << reportedWork.bottom;
        return work;
    }

private:
    const ProgramFolder& folder_;
    std::wstring name_;
    DesktopSize sessionSize_{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    Process explorer_;
    HDESK desktop_ = nullptr;
};

// The strip at left, top: shown, 103 by 217.
RECT stripAt(int left, int top) { return {left, top, left + kAppliedWidth, top + 217}; }

// The strip moved the least that puts it wholly inside the work area.
RECT wholeInside(const RECT& strip, const RECT& work) {
    const LONG left = std::max(work.left, std::min(strip.left, work.right - kAppliedWidth));
    const LONG top = std::max(work.top, std::min(strip.top, work.bottom - 217));
    return stripAt(left, top);
}

bool isAt(const DesktopCalculator& calculator, const RECT& place) {
    const RECT rect = calculator.rect();
    return EqualRect(&rect, &place) != FALSE;
}

std::string positionFile(const RECT& strip) {
    return "[TPosSave]\r\nTop=" + std::to_string(strip.top) + "\r\nLeft=" + std::to_string(strip.left) +
           "\r\nWidth=103\r\nHeight=217\r\n";
}

std::wstring desktopName(const char* test) {
    return L"QuibPlace" + std::to_wstring(GetCurrentProcessId()) + widen(test);
}

struct DesktopChange {
    const char* name;
    int savedLeft, savedTop;  // in pos.ini
    bool shown;               // by Execute before the change
    DesktopSize before, after;
};

void PrintTo(const DesktopChange& change, std::ostream* out) { *out << change.name; }

class DesktopChangeTest : public ::testing::TestWithParam<DesktopChange> {
protected:
    ProgramFolder folder;
};

// A hidden strip goes beyond the new right edge and keeps its place to come back to; a
// shown one is moved the least that keeps it wholly inside the work area, and so is a
// hidden one when it is shown again. Either way hiding, showing and Exit go on from there.
TEST_P(DesktopChangeTest, HiddenStaysBeyondTheEdgeAndShownStaysWhollyInTheWorkArea) {
    const DesktopChange& change = GetParam();
    const RECT saved = stripAt(change.savedLeft, change.savedTop);
    folder.writeFile(L"pos.ini", positionFile(saved));
    DesktopCalculator calculator(folder, desktopName(change.name), change.before);
    EXPECT_EQ(calculator.rect().left, change.before.width);
    if (change.shown) {
        calculator.execute();
        waitFor([&] { return isAt(calculator, saved); }, "the strip at its saved place");
    }

    const RECT placed = wholeInside(saved, calculator.resize(change.after));
    if (change.shown) {
        waitFor([&] { return isAt(calculator, placed); }, "the shown strip moved into the work area");
    } else {
        waitFor([&] { return calculator.rect().left == change.after.width; },
                "the hidden strip beyond the new right edge");
        calculator.execute();
        waitFor([&] { return isAt(calculator, placed); }, "the strip shown in the work area");
    }

    calculator.hide();
    waitFor([&] { return calculator.rect().left == change.after.width; }, "the strip hidden");
    calculator.execute();
    waitFor([&] { return isAt(calculator, placed); }, "the strip back at its place");
    calculator.hide();
    waitFor([&] { return calculator.rect().left == change.after.width; }, "the strip hidden again");
    calculator.exit();
    EXPECT_EQ(folder.readFile(L"pos.ini"), positionFile(placed));
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, DesktopChangeTest,
    ::testing::Values(DesktopChange{"HiddenOnAGrowingDesktop", 529, 132, false, {1024, 768}, {1280, 1024}},
                      DesktopChange{"HiddenOnAShrinkingDesktop", 529, 132, false, {1280, 1024}, {1024, 768}},
                      DesktopChange{"ShownBeyondTheShrunkenEdge", 1100, 132, true, {1280, 1024}, {1024, 768}},
                      // 18 % of the strip would stay on the smaller desktop.
                      DesktopChange{"ShownPartlyOffTheShrunkenDesktop", 1000, 600, true, {1280, 1024}, {1024, 768}},
                      DesktopChange{"HiddenPartlyOffTheShrunkenDesktop", 1000, 600, false, {1280, 1024}, {1024, 768}}),
    [](const auto& info) { return std::string(info.param.name); });

// A place saved on a larger desktop, of which 7 % would show on this one: the strip shows
// wholly inside the work area, moved the least.
TEST(SavedPlace, OfALargerDesktopShowsWhollyInTheWorkArea) {
    const ProgramFolder folder;
    const RECT saved = stripAt(1000, 700);
    folder.writeFile(L"pos.ini", positionFile(saved));
    DesktopCalculator calculator(folder, desktopName("SavedOnALargerDesktop"), {1024, 768});
    const RECT placed = wholeInside(saved, calculator.resize({1024, 768}));
    calculator.execute();
    waitFor([&] { return isAt(calculator, placed); }, "the strip shown in the work area");
    calculator.exit();
    EXPECT_EQ(folder.readFile(L"pos.ini"), positionFile(placed));
}

}  // namespace
}  // namespace quib::test
