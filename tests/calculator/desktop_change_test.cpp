// The strip's place when the desktop changes size while the calculator runs. The calculator
// runs in a Wine virtual desktop of its own, which a small program inside it (desktop_size)
// makes larger or smaller, as a change of resolution or of monitors does.
#include <gtest/gtest.h>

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
    ~DesktopCalculator() { CloseDesktop(desktop_); }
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

    // Changes the desktop's size from inside it, and checks that the screen metrics follow.
    void resize(DesktopSize size) const {
        const std::wstring result = L"desktop size.txt";
        Process sizer(explorerProgram(), folder_.path(),
                      L"/desktop=" + name_ + L" \"" + besideTestProgram(L"desktop_size.exe") + L"\" " +
                          std::to_wstring(size.width) + L" " + std::to_wstring(size.height) + L" \"" +
                          folder_.path(result) + L"\"");
        waitFor([&] { return folder_.exists(result); }, "the new size of the desktop");
        EXPECT_EQ(folder_.readFile(result), std::to_string(size.width) + " " + std::to_string(size.height));
        folder_.removeFile(result);
    }

private:
    const ProgramFolder& folder_;
    std::wstring name_;
    Process explorer_;
    HDESK desktop_ = nullptr;
};

struct DesktopChange {
    const char* name;
    int savedLeft;  // in pos.ini
    bool shown;     // by Execute before the change
    DesktopSize before, after;
};

void PrintTo(const DesktopChange& change, std::ostream* out) { *out << change.name; }

class DesktopChangeTest : public ::testing::TestWithParam<DesktopChange> {
protected:
    ProgramFolder folder;
};

// A hidden strip goes beyond the new right edge and keeps its place to come back to; a
// shown one stays on the desktop. Either way hiding, showing and Exit go on from there.
TEST_P(DesktopChangeTest, HiddenStaysBeyondTheEdgeAndShownStaysOnTheDesktop) {
    const DesktopChange& change = GetParam();
    folder.writeFile(L"pos.ini", "[TPosSave]\r\nTop=132\r\nLeft=" + std::to_string(change.savedLeft) +
                                     "\r\nWidth=103\r\nHeight=217\r\n");
    const std::wstring name = L"QuibPlace" + std::to_wstring(GetCurrentProcessId()) + widen(change.name);
    DesktopCalculator calculator(folder, name, change.before);
    EXPECT_EQ(calculator.rect().left, change.before.width);
    if (change.shown) {
        calculator.execute();
        waitFor([&] { return calculator.rect().left == change.savedLeft; }, "the strip at its saved place");
    }

    calculator.resize(change.after);
    int placeToComeBackTo = change.savedLeft;
    if (change.shown) {
        waitFor(
            [&] {
                const RECT rect = calculator.rect();
                return rect.left >= 0 && rect.right <= change.after.width && rect.top >= 0 &&
                       rect.bottom <= change.after.height;
            },
            "the shown strip on the changed desktop");
        placeToComeBackTo = calculator.rect().left;
    } else {
        waitFor([&] { return calculator.rect().left == change.after.width; },
                "the hidden strip beyond the new right edge");
    }

    calculator.hide();
    waitFor([&] { return calculator.rect().left == change.after.width; }, "the strip hidden");
    calculator.execute();
    waitFor([&] { return calculator.rect().left == placeToComeBackTo; }, "the strip back at its place");
    calculator.hide();
    waitFor([&] { return calculator.rect().left == change.after.width; }, "the strip hidden again");
    calculator.exit();
    EXPECT_EQ(folder.readFile(L"pos.ini"),
              "[TPosSave]\r\nTop=132\r\nLeft=" + std::to_string(placeToComeBackTo) + "\r\nWidth=103\r\nHeight=217\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, DesktopChangeTest,
    ::testing::Values(DesktopChange{"HiddenOnAGrowingDesktop", 529, false, {1024, 768}, {1280, 1024}},
                      DesktopChange{"HiddenOnAShrinkingDesktop", 529, false, {1280, 1024}, {1024, 768}},
                      DesktopChange{"ShownBeyondTheShrunkenEdge", 1100, true, {1280, 1024}, {1024, 768}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quib::test
