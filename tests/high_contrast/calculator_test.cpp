// The calculator's windows in high contrast, made here as the program makes them: the strip
// and the info window in the system's colours, without a gradient or a picture behind any
// text, the flags and the animation kept.
#include <gtest/gtest.h>

#include "calculator/help_file.h"
#include "calculator/info_window.h"
#include "calculator/main_window.h"
#include "tests/driver/driver.h"
#include "tests/high_contrast/contrast.h"

namespace quib::test {
namespace {

TEST(HighContrastCalculator, EveryCaptionAndTheDisplayStandOutInTheSystemsColours) {
    ProgramFolder folder;
    const CurrentDirectory inFolder(folder.path());
    calculator::HelpFile help;
    calculator::TForm1 strip(folder.path(), help);
    strip.Create();
    ShowWindow(strip.hwnd, SW_SHOWNORMAL);
    strip.Execute1Click();
    paintAll();

    int buttons = 0;
    for (const HWND control : descendants(strip.hwnd)) {
        const std::string what = describeWindow(control);
        if (windowClass(control) == L"QuibGradientButton") {
            ++buttons;
            expectReadable(control, 3, what);
            // One face colour, the system's: no gradient.
            EXPECT_EQ(shownIn(clientRect(control)).background, GetSysColor(COLOR_BTNFACE)) << what;
        }
    }
    EXPECT_EQ(buttons, 26);
    expectReadable(strip.AlignEdit1.hwnd, 2, "the display");
    EXPECT_EQ(shownIn(clientRect(strip.AlignEdit1.hwnd)).background, GetSysColor(COLOR_WINDOW));
    // The flags keep their pictures.
    for (const HWND flag : {strip.BI_ImageButton1.hwnd, strip.BI_ImageButton2.hwnd})
        EXPECT_NE(shownIn(clientRect(flag)).background, GetSysColor(COLOR_BTNFACE)) << describeWindow(flag);

    calculator::TForm2 info(strip.hwnd, folder.path(L"quib.gif"));
    info.Create();
    info.showInfo();
    paintAll();
    expectReadable(info.Label3D1.hwnd, 0, "the title");
    expectReadable(info.Label3D2.hwnd, 0, "the maker's notice");
    expectReadable(info.GradBtn1.hwnd, 4, "OK");
    // Where the gradient was, the window's own background; the animation stays.
    const RECT client = clientRect(info.hwnd);
    EXPECT_EQ(screenPixel({client.right - 3, client.bottom - 3}), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(screenPixel({client.left + 115, client.bottom - 3}), GetSysColor(COLOR_BTNFACE));
    EXPECT_GT(info.GIFImage1.frameCount(), 1);
    info.GradBtn1Click();

    // Turned off, and the strip told so as the system tells every window: its own colours again.
    highContrastOn = false;
    SendMessageW(strip.hwnd, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    paintAll();
    const HWND seven = strip.BI_GradientButton8.hwnd;
    EXPECT_LT(shownIn(clientRect(seven)).backgroundShare, 0.5) << "a face shaded from white to grey";
    highContrastOn = true;
    SendMessageW(strip.hwnd, WM_SYSCOLORCHANGE, 0, 0);
    paintAll();
    EXPECT_EQ(shownIn(clientRect(seven)).background, GetSysColor(COLOR_BTNFACE));
}

}  // namespace
}  // namespace quib::test
