// The installer at the test's display scale: its panel, buttons, titles and picture at
// their designed sizes times the scale, the titles' fonts at the scaled height, and the
// browse window's client area scaled.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/installer/installer_session.h"
#include "tests/scaled/scale.h"

namespace quib::test {
namespace {

class ScaledInstaller : public Installer {};

int widthOf(const RECT& rect) { return rect.right - rect.left; }
int heightOf(const RECT& rect) { return rect.bottom - rect.top; }

TEST_F(ScaledInstaller, WindowAndControlsAtTheScale) {
    start();
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const RECT whole = windowRect(form);
    EXPECT_EQ(widthOf(whole), screenWidth);
    EXPECT_EQ(heightOf(whole), screenHeight);

    const HWND ok = button(L"OK");
    const HWND panel = GetParent(ok);
    const RECT panelPlace = clientPlace(form, panel);
    expectScaled(widthOf(panelPlace), 420, "the panel's width");
    expectScaled(heightOf(panelPlace), 113, "the panel's height");
    // In the middle of the screen, to the pixel the halving leaves.
    EXPECT_LE(std::abs(2 * panelPlace.left + widthOf(panelPlace) - screenWidth), 1);
    EXPECT_LE(std::abs(2 * panelPlace.top + heightOf(panelPlace) - screenHeight), 1);
    const struct {
        const wchar_t* caption;
        RECT place;  // in the panel, as designed
    } buttons[] = {{L"OK", {11, 81, 86, 106}}, {L"Cancel", {336, 80, 411, 105}}, {L"Browse", {336, 32, 411, 57}}};
    for (const auto& designed : buttons) {
        const HWND shown = button(designed.caption);
        expectScaled(clientPlace(panel, shown), designed.place, narrow(designed.caption));
        EXPECT_EQ(askedFontHeight(shown), scaled(11)) << narrow(designed.caption);
    }

    for (const auto& title : {std::pair{L"QuibCalculator", 5}, std::pair{L"Setup", 93}}) {
        const HWND label = waitForChild(form, WindowMatch(L"QuibLabel3D", title.first));
        expectScaled(clientPlace(form, label).top, title.second, narrow(title.first));
        EXPECT_EQ(askedFontHeight(label), scaled(80)) << narrow(title.first);
    }

    const RECT picture = clientPlace(form, waitForChild(form, WindowMatch(L"QuibGIFImage")));
    expectScaled(widthOf(picture), 98, "the picture's width");
    expectScaled(heightOf(picture), 89, "the picture's height");
    EXPECT_EQ(picture.right, screenWidth);
    EXPECT_EQ(picture.bottom, screenHeight);

    openBrowse();
    const RECT browseClient = clientRect(browse);
    expectScaled(widthOf(browseClient), 427, "the browse window's client width");
    expectScaled(heightOf(browseClient), 273, "the browse window's client height");
    cancelBrowse();
}

}  // namespace
}  // namespace quib::test
