// The calculator at the test's display scale: the strip and its controls at their designed
// places times the scale, the caption fonts at the scaled height, and the strip hidden
// beyond the screen edge and shown again.
#include <gtest/gtest.h>

#include "tests/calculator/calculator.h"
#include "tests/scaled/scale.h"

namespace quib::test {
namespace {

int widthOf(const RECT& rect) { return rect.right - rect.left; }

struct DesignedControl {
    const wchar_t* caption;  // a gradient button's; null for the display and the flags
    RECT place;              // in the strip, as designed
    int fontHeight;          // as designed
};

// clang-format off
const DesignedControl buttons[] = {
    {L"QuibCalc V1.0      ", {0, -2, 81, 23}, 11},
    {L"X",                   {80, -2, 105, 23}, 11},
    {L"S",                   {84, 43, 103, 67}, 11},
    {L"ST",                  {0, 67, 25, 92}, 11},
    {L"RC",                  {26, 67, 51, 92}, 11},
    {L"-",                   {78, 117, 103, 142}, 19},
    {L"=",                   {78, 167, 103, 217}, 19},
    {L"0",                   {0, 192, 25, 217}, 11},
    {L".",                   {26, 192, 51, 217}, 21},
};
// clang-format on

class ScaledCalculator : public ::testing::Test {
protected:
    ScaledCalculator() { folder.removeFile(L"pos.ini"); }

    ProgramFolder folder;
};

TEST_F(ScaledCalculator, StripAndControlsAtTheScaleHideAndShow) {
    Calculator calculator(folder);
    waitFor([&] { return std::abs(widthOf(calculator.rect()) - scaled(kAppliedWidth)) <= 1; }, "the applied width");
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    EXPECT_EQ(calculator.rect().left, screenWidth);
    expectScaled(calculator.rect().top, kDesignedTop, "top while hidden");

    calculator.execute();
    expectScaled(calculator.rect(), {kDesignedLeft, kDesignedTop, kDesignedLeft + kAppliedWidth, kDesignedTop + 217},
                 "the strip");
    for (const DesignedControl& control : buttons)
        expectScaled(clientPlace(calculator.form, calculator.button(control.caption)), control.place,
                     narrow(control.caption));
    expectScaled(clientPlace(calculator.form, calculator.display), {0, 24, 105, 45}, "the display");
    expectScaled(clientPlace(calculator.form, calculator.euroFlag()), {0, 45, 41, 67}, "the Euro flag");
    expectScaled(clientPlace(calculator.form, calculator.nationalFlag()), {42, 45, 83, 67}, "the national flag");

    postClick(calculator.button(L"X"));
    waitFor([&] { return calculator.rect().left == screenWidth; }, "the strip beyond the right edge");
    calculator.execute();
    expectScaled(calculator.rect().left, kDesignedLeft, "left when shown again");
}

TEST_F(ScaledCalculator, CaptionFontsAtTheScale) {
    Calculator calculator(folder);
    calculator.execute();
    for (const DesignedControl& control : buttons)
        EXPECT_EQ(askedFontHeight(calculator.button(control.caption)), scaled(control.fontHeight))
            << narrow(control.caption);
    EXPECT_EQ(askedFontHeight(calculator.display), scaled(11)) << "the display";
    // What the screen shows: the digit's ink as tall as that font draws it, not the
    // designed font's.
    const int ink = drawnInkHeight(L"8", L"MS Sans Serif", scaled(11), true);
    EXPECT_GT(ink, drawnInkHeight(L"8", L"MS Sans Serif", 11, true));
    EXPECT_NEAR(shownInkHeight(calculator.button(L"8")), ink, 1);
}

}  // namespace
}  // namespace quib::test
