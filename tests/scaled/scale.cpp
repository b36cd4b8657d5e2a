#include "tests/scaled/scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "tests/calculator/calculator.h"
#include "tests/driver/driver.h"

namespace quib::test {

namespace {

// Before any window or device context: the screen's pixels, not those of 96 dots per inch.
const bool dpiAware = SetProcessDPIAware() != FALSE;

bool dark(COLORREF colour) { return GetRValue(colour) < 80 && GetGValue(colour) < 80 && GetBValue(colour) < 80; }

// The rows from the first to the last that hold a dark pixel.
template <class ColourAt>
int darkRows(int width, int height, ColourAt colourAt) {
    int first = -1, last = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!dark(colourAt(x, y))) continue;
            if (first < 0) first = y;
            last = y;
            break;
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

}  // namespace

int testDpi() {
    static const int dpi = [] {
        const char* given = std::getenv("QUIB_DPI");
        if (!given) throw DriverError("QUIB_DPI is not set");
        if (!dpiAware) throw DriverError("the test program could not become DPI aware");
        HDC screen = GetDC(nullptr);
        const int shown = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        if (shown != std::atoi(given))
            throw DriverError("the display runs at " + std::to_string(shown) + " dots per inch, not " + given);
        return shown;
    }();
    return dpi;
}

int scaled(int designed) { return static_cast<int>(std::lround(designed * testDpi() / 96.0)); }

void expectScaled(const RECT& shown, const RECT& designed, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(shown.left, scaled(designed.left), 1);
    EXPECT_NEAR(shown.top, scaled(designed.top), 1);
    EXPECT_NEAR(shown.right, scaled(designed.right), 1);
    EXPECT_NEAR(shown.bottom, scaled(designed.bottom), 1);
}

void expectScaled(int shown, int designed, const std::string& what) { EXPECT_NEAR(shown, scaled(designed), 1) << what; }

std::string manifestOf(const std::wstring& program) {
    const HMODULE file = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!file) throw DriverError("cannot read " + narrow(program));
    std::string text;
    // The manifest the system reads at a program's start: resource 1 of RT_MANIFEST.
    if (const HRSRC found = FindResourceW(file, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
        const auto* bytes = static_cast<const char*>(LockResource(LoadResource(file, found)));
        if (bytes) text.assign(bytes, SizeofResource(file, found));
    }
    FreeLibrary(file);
    return text;
}

RECT clientPlace(HWND form, HWND control) {
    RECT place = windowRect(control);
    MapWindowPoints(HWND_DESKTOP, form, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

SIZE designedClient(SIZE outer, DWORD style, DWORD extendedStyle) {
    using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    const auto adjust = reinterpret_cast<AdjustForDpi>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    if (!adjust) throw DriverError("the system has no AdjustWindowRectExForDpi");
    RECT frame{0, 0, 0, 0};
    adjust(&frame, style, FALSE, extendedStyle, 96);
    return {outer.cx - (frame.right - frame.left), outer.cy - (frame.bottom - frame.top)};
}

int askedFontHeight(HWND window) {
    const ThreadHook hook(window, kFontHeightHook);
    RemovePropW(window, kFontHeightProperty);
    PostMessageW(window, WM_NULL, kFontHeightMark, 0);
    waitFor([&] { return GetPropW(window, kFontHeightProperty) != nullptr; }, "the font height from the program");
    return static_cast<int>(reinterpret_cast<INT_PTR>(GetPropW(window, kFontHeightProperty))) - 1;
}

int shownInkHeight(HWND window) {
    waitUntilPainted(window);
    const Pixels pixels = Pixels::fromScreen(clientRect(window));
    return darkRows(pixels.width(), pixels.height(), [&](int x, int y) { return pixels.at(x, y); });
}

int drawnInkHeight(const std::wstring& text, const wchar_t* face, int pixelHeight, bool bold) {
    const int width = 4 * pixelHeight, height = 3 * pixelHeight;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    HFONT font = CreateFontW(-pixelHeight, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
    const HGDIOBJ oldFont = SelectObject(memory, font);
    RECT all{0, 0, width, height};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(memory, TRANSPARENT);
    SetTextColor(memory, RGB(0, 0, 0));
    TextOutW(memory, pixelHeight, pixelHeight / 2, text.c_str(), static_cast<int>(text.size()));
    const int rows = darkRows(width, height, [&](int x, int y) { return GetPixel(memory, x, y); });
    SelectObject(memory, oldFont);
    DeleteObject(font);
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return rows;
}

}  // namespace quib::test
