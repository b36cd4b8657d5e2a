// Message boxes, the tray icon and its popup menu, and what the screen shows.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <future>
#include <thread>
#include <tuple>
#include <utility>

#include "tests/driver_test/probe_test.h"

namespace quib::test {

namespace {

constexpr COLORREF kPadColour = RGB(10, 200, 30);

// The colour of one pixel of a PNG file, read back through GDI+.
COLORREF pngPixel(const std::wstring& path, int x, int y, int* width, int* height) {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    Gdiplus::Color colour;
    {
        Gdiplus::Bitmap image(path.c_str());
        *width = static_cast<int>(image.GetWidth());
        *height = static_cast<int>(image.GetHeight());
        image.GetPixel(x, y, &colour);
    }
    Gdiplus::GdiplusShutdown(token);
    return RGB(colour.GetR(), colour.GetG(), colour.GetB());
}

}  // namespace

using DialogTest = ProbeTest;

TEST_F(DialogTest, ReadsAndAnswersAnErrorBox) {
    expectNoMessageBox(*probe, Millis(200));
    pressKey(VK_F5);

    const MessageBoxInfo box = waitForMessageBox(*probe);
    EXPECT_EQ(box.caption, L"Driver Probe");
    EXPECT_EQ(box.text, L"Something went wrong.");
    EXPECT_EQ(boxIcon(box), BoxIcon::Stop);
    EXPECT_TRUE(hasButton(box, IDOK));
    EXPECT_FALSE(hasButton(box, IDCANCEL));
    EXPECT_THROW(expectNoMessageBox(*probe, Millis(100)), DriverError);

    pressButton(box, IDOK);

    EXPECT_EQ(events(L"box "), std::vector<std::wstring>{L"box 1"});
    expectNoMessageBox(*probe, Millis(200));
}

TEST_F(DialogTest, AnswersAQuestionWithCancel) {
    pressKey(VK_F6);

    const MessageBoxInfo box = waitForMessageBox(*probe);
    EXPECT_EQ(box.caption, L"Question");
    EXPECT_EQ(box.text, L"Go on?");
    EXPECT_EQ(boxIcon(box), BoxIcon::Warning);
    EXPECT_THROW(pressButton(box, IDYES), DriverError);

    pressButton(box, IDCANCEL);

    EXPECT_EQ(events(L"box "), std::vector<std::wstring>{L"box 2"});
}

// A window at the top left of the screen, made and served by a thread of its own. It is
// topmost, so that it covers the tray even where an earlier click has left the tray so.
class WindowOverTray {
public:
    WindowOverTray() {
        thread_ = std::thread([this] {
            WNDCLASSW windowClass{};
            windowClass.lpfnWndProc = DefWindowProcW;
            windowClass.hInstance = GetModuleHandleW(nullptr);
            windowClass.lpszClassName = L"QuibTrayCover";
            RegisterClassW(&windowClass);
            HWND window = CreateWindowExW(WS_EX_TOPMOST, windowClass.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0,
                                          640, 480, nullptr, nullptr, windowClass.hInstance, nullptr);
            made_.set_value({window, GetCurrentThreadId()});
            MSG msg;
            while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
            DestroyWindow(window);
        });
        std::tie(window_, threadId_) = made_.get_future().get();
    }
    WindowOverTray(const WindowOverTray&) = delete;
    WindowOverTray& operator=(const WindowOverTray&) = delete;
    ~WindowOverTray() {
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        thread_.join();
    }
    HWND window() const { return window_; }

private:
    std::promise<std::pair<HWND, DWORD>> made_;
    std::thread thread_;
    DWORD threadId_ = 0;
    HWND window_ = nullptr;
};

TEST_F(DialogTest, ClicksReachTheProgramThroughItsTrayIcon) {
    HWND icon = waitForNewTrayIcon(iconsBefore);
    // A window opened over the tray afterwards, as the shell's folder windows are.
    const WindowOverTray cover;
    ASSERT_EQ(GetAncestor(WindowFromPoint(centreOf(windowRect(icon))), GA_ROOT), cover.window());

    clickTrayIcon(icon, MouseButton::Left, *probe);
    doubleClickTrayIcon(icon, *probe);

    EXPECT_EQ(events(L"tray "), (std::vector<std::wstring>{L"tray left down", L"tray left down", L"tray left dblclk"}));

    probe.reset();
    waitFor([&] { return trayIcons() == iconsBefore; }, "the probe's tray icon to go");
}

TEST_F(DialogTest, ChoosesPopupMenuItemsByTheirPlace) {
    HWND icon = waitForNewTrayIcon(iconsBefore);
    const struct {
        int position;
        const wchar_t* seen;
    } choices[] = {{1, L"menu Second"}, {0, L"menu First"}, {2, L"menu Third"}};
    std::vector<std::wstring> expected;
    for (const auto& choice : choices) {
        clickTrayIcon(icon, MouseButton::Right, *probe);
        chooseMenuItem(waitForPopupMenu(*probe), choice.position);
        expected.push_back(choice.seen);
        EXPECT_EQ(events(L"menu "), expected);
    }
    clickTrayIcon(icon, MouseButton::Right, *probe);
    closeMenu(waitForPopupMenu(*probe));
    expected.push_back(L"menu none");
    EXPECT_EQ(events(L"menu "), expected);
}

TEST_F(DialogTest, ReadsPixelsAndSavesScreenshots) {
    HWND pad = waitForChild(window, WindowMatch{L"QuibProbePad"});
    EXPECT_EQ(windowPixel(pad, POINT{5, 5}), kPadColour);
    EXPECT_NE(windowPixel(window, POINT{5, 5}), kPadColour);

    const RECT outline = windowRect(window);
    const RECT padPlace = clientRect(pad);
    saveScreenshot(folder.path(L"window.png"), window);
    int width = 0, height = 0;
    EXPECT_EQ(pngPixel(folder.path(L"window.png"), padPlace.left - outline.left + 5, padPlace.top - outline.top + 5,
                       &width, &height),
              kPadColour);
    EXPECT_EQ(width, outline.right - outline.left);
    EXPECT_EQ(height, outline.bottom - outline.top);

    saveScreenshot(folder.path(L"screen.png"));
    EXPECT_EQ(pngPixel(folder.path(L"screen.png"), padPlace.left + 5, padPlace.top + 5, &width, &height), kPadColour);
    EXPECT_EQ(width, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(height, GetSystemMetrics(SM_CYSCREEN));
}

}  // namespace quib::test
