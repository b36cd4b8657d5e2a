// setup at the test's display scale: the window's client area and its controls at their
// designed places times the scale, and the captions' fonts at the scaled height.
#include <gtest/gtest.h>

#include "tests/scaled/scale.h"
#include "tests/setup/setup_session.h"

namespace quib::test {
namespace {

TEST(ScaledSetup, WindowAndControlsAtTheScale) {
    SetupSession setup(settingsText({}));
    setup.waitForWindow();

    const RECT outer = windowRect(setup.form);
    expectScaled(outer.left, 199, "left");
    expectScaled(outer.top, 111, "top");
    const SIZE client = designedClient({377, 333}, WS_OVERLAPPEDWINDOW, 0);
    const RECT shownClient = clientRect(setup.form);
    expectScaled(shownClient.right - shownClient.left, client.cx, "client width");
    expectScaled(shownClient.bottom - shownClient.top, client.cy, "client height");

    const struct {
        const char* name;
        HWND control;
        RECT place;  // in the window's client area, as designed
    } layout[] = {
        {"Panel3D1", GetParent(setup.countryList()), {8, 0, 361, 89}},
        {"Image1", setup.flag(), {184, 16, 225, 38}},
        {"AlignEdit1", setup.rateBox(), {248, 16, 353, 37}},
        {"Button3D3", setup.todaysRateButton(), {248, 41, 353, 64}},
        {"Label1", setup.rateSource(), {16, 69, 353, 82}},
        {"Panel3D2", GetParent(setup.swatch(Row::Number, Column::First)), {8, 96, 361, 233}},
        {"BI_Button1", setup.swatch(Row::Number, Column::First), {136, 132, 177, 149}},
        {"BI_Button5", setup.swatch(Row::Calculation, Column::Second), {208, 156, 249, 173}},
        {"BI_Button10", setup.swatch(Row::Clear, Column::First), {136, 204, 177, 221}},
        {"BI_GradientButton3", setup.testButton(Row::Memory), {288, 180, 317, 197}},
        {"Button3D1", setup.okButton(), {8, 272, 83, 297}},
        {"Button3D2", setup.cancelButton(), {288, 272, 363, 297}},
    };
    for (const auto& control : layout)
        expectScaled(clientPlace(setup.form, control.control), control.place, control.name);
    // The country list's field is as high as its font makes it; it keeps its place and width.
    const RECT list = clientPlace(setup.form, setup.countryList());
    expectScaled(list.left, 16, "the country list's left");
    expectScaled(list.top, 16, "the country list's top");
    expectScaled(list.right, 161, "the country list's right");

    for (const HWND control : {setup.countryList(), setup.rateBox(), setup.todaysRateButton(),
                               setup.testButton(Row::Number), setup.controlAt({8 + 8 + 4, 96 + 40 + 4})})
        EXPECT_EQ(askedFontHeight(control), scaled(11)) << describeWindow(control);
}

}  // namespace
}  // namespace quib::test
