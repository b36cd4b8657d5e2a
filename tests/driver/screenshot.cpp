#include "tests/driver/screenshot.h"

#include "tests/driver/pixels.h"
#include "tests/driver/wait.h"
#include "tests/driver/window_state.h"

namespace quib::test {

namespace {

RECT screenRect() { return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

}  // namespace

void saveScreenshot(const std::wstring& pngPath) { Pixels::fromScreen(screenRect()).savePng(pngPath); }

void saveScreenshot(const std::wstring& pngPath, HWND window) {
    const RECT screen = screenRect();
    const RECT outline = windowRect(window);
    RECT shown;
    if (!IntersectRect(&shown, &outline, &screen)) throw DriverError(describeWindow(window) + " is not on screen");
    Pixels::fromScreen(shown).savePng(pngPath);
}

}  // namespace quib::test
