/*
 * Measures how well text stands out by counting the colours that the screen really shows in an
 * area. expectReadable shrinks a window's client area, has shownIn pick background and text colour
 * from the counts, and checks their contrast ratio. The screen must be up to date for this, so
 * paintAll has to run after windows are shown or changed and before anything is measured.
 */
#include "tests/high_contrast/contrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "tests/driver/driver.h"

namespace quib::test {

namespace {

double luminance(COLORREF colour) {
    auto channel = [](int value) {
        const double c = value / 255.0;
        // Undoes the gamma curve of the screen values. Those up to 10 of 255 fall on the straight
        // part, the rest on the power curve.
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(GetRValue(colour)) + 0.7152 * channel(GetGValue(colour)) +
           0.0722 * channel(GetBValue(colour));
}

// Text is at least two pixels of one colour, not a single blended one at an edge: the
// calculator's "." is a dot of two.
constexpr int kTextPixels = 2;

BOOL CALLBACK anyUnpainted(HWND window, LPARAM found) {
    // Hidden windows are passed over, as they are not painted and could keep paintAll waiting.
    if (IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE)) *reinterpret_cast<bool*>(found) = true;
    return TRUE;
}

BOOL CALLBACK eachTopLevel(HWND window, LPARAM found) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
    anyUnpainted(window, found);
    EnumChildWindows(window, anyUnpainted, found);
    return TRUE;
}

}  // namespace

double contrastRatio(COLORREF a, COLORREF b) {
    const double lighter = std::max(luminance(a), luminance(b)), darker = std::min(luminance(a), luminance(b));
    // The 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21. The
    // order of the two colours makes no difference.
    return (lighter + 0.05) / (darker + 0.05);
}

Shown shownIn(const RECT& area) {
    const Pixels pixels = Pixels::fromScreen(area);
    std::map<COLORREF, int> counts;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) ++counts[pixels.at(x, y)];
    Shown shown;
    int most = 0;
    for (const auto& [colour, count] : counts) {
        // On a tie the lower colour value wins, as the map is sorted by colour.
        if (count > most) {
            most = count;
            shown.background = colour;
        }
    }
    shown.backgroundShare = static_cast<double>(most) / (pixels.width() * pixels.height());
    for (const auto& [colour, count] : counts) {
        const double ratio = contrastRatio(colour, shown.background);
        // Of 100 pixels, 80 light grey, 19 black and 1 white, grey is the background with a share
        // of 0.8 and black the text; the lone white pixel is too few. An area of one colour keeps
        // the ratio 1 and so fails expectReadable.
        if (colour != shown.background && count >= kTextPixels && ratio > shown.ratio) {
            shown.text = colour;
            shown.textPixels = count;
            shown.ratio = ratio;
        }
    }
    return shown;
}

void expectReadable(HWND window, int inset, const std::string& what) {
    RECT area = clientRect(window);
    // Takes the inset off all four sides, so that a control's border is not taken for text: 200 by
    // 30 less 3 leaves 194 by 24.
    InflateRect(&area, -inset, -inset);
    const Shown shown = shownIn(area);
    EXPECT_GE(shown.ratio, 4.5) << what << ": text " << std::hex << shown.text << " on " << shown.background;
}

void paintAll() {
    // Handling messages may make further parts invalid, so the windows are checked after each
    // emptying of the queue, for 100 rounds at most.
    for (int round = 0; round < 100; ++round) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        bool unpainted = false;
        EnumWindows(eachTopLevel, reinterpret_cast<LPARAM>(&unpainted));
        if (!unpainted) return;
    }
    throw DriverError("the windows do not finish painting");
}

CurrentDirectory::CurrentDirectory(const std::wstring& folder) {
    wchar_t before[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, before);
    // Noted before the change, for the destructor to restore. The current directory belongs to the
    // whole process, so nested objects must end in reverse order.
    before_ = before;
    SetCurrentDirectoryW(folder.c_str());
}

CurrentDirectory::~CurrentDirectory() { SetCurrentDirectoryW(before_.c_str()); }

}  // namespace quib::test
