// setup as a screen reader sees it: each control of our own answers with its own object,
// named; the swatches after their row and column, and holding their colour; the test buttons
// (which choose the font colour) after the word they show and their row, holding the font
// colour.
#include <gtest/gtest.h>

#include "tests/setup/setup_session.h"

namespace quib::test {
namespace {

TEST(SetupAccessibility, EveryControlOfOurOwnIsNamed) {
    SetupSession setup(settingsText({}));
    setup.waitForWindow();
    const std::vector<HWND> own = ownControls(setup.form);
    ASSERT_GE(own.size(), 23u);
    for (const HWND control : own) {
        const AccessibleInfo info = readAccessible(control);
        EXPECT_NE(info.role, ROLE_SYSTEM_CLIENT) << windowText(control);
        EXPECT_FALSE(info.name.empty()) << windowText(control);
    }
    struct Expected {
        HWND control;
        long role;
        const wchar_t* name;
        const wchar_t* value;
        const wchar_t* action;
    };
    // clang-format off
    const Expected expected[] = {
        {setup.swatch(Row::Number, Column::First), ROLE_SYSTEM_PUSHBUTTON, L"Number Buttons 1st Color",
         L"white, 255 255 255", L"Press"},
        {setup.swatch(Row::Clear, Column::Second), ROLE_SYSTEM_PUSHBUTTON, L"Clear Buttons 2nd Color",
         L"gray, 128 128 128", L"Press"},
        {setup.swatch(Row::Clear, Column::First), ROLE_SYSTEM_PUSHBUTTON, L"Clear Buttons 1st Color",
         L"red, 255 0 0", L"Press"},
        {setup.testButton(Row::Memory), ROLE_SYSTEM_PUSHBUTTON, L"Test memory buttons", L"white, 255 255 255",
         L"Press"},
        {setup.testButton(Row::Number), ROLE_SYSTEM_PUSHBUTTON, L"Test number buttons", L"black, 0 0 0", L"Press"},
        {setup.flag(), ROLE_SYSTEM_GRAPHIC, L"Flag of the selected country", L"", L""},
        {GetParent(setup.countryList()), ROLE_SYSTEM_GROUPING, L"Country", L"", L""},
    };
    // clang-format on
    for (const Expected& e : expected) {
        const AccessibleInfo info = readAccessible(e.control);
        EXPECT_EQ(info.role, e.role) << e.name;
        EXPECT_EQ(info.name, e.name);
        EXPECT_EQ(info.value, e.value) << e.name;
        EXPECT_EQ(info.defaultAction, e.action) << e.name;
    }
}

// The country list and the rate box, the system's controls, are named after a label before
// each, as Windows names them for a reader; the labels take no room in the window.
TEST(SetupAccessibility, TheSystemsControlsAreNamedByTheLabelBeforeThem) {
    SetupSession setup(settingsText({}));
    setup.waitForWindow();
    const std::vector<HWND> expected{setup.countryList(), setup.rateBox()};
    EXPECT_EQ(unnamedSystemControls(setup.form), expected);
    EXPECT_EQ(labelOf(setup.countryList()), L"Country:");
    EXPECT_EQ(labelOf(setup.rateBox()), L"Rate, units per Euro times 1,000,000:");
    for (const HWND control : expected) {
        const HWND label = GetWindow(control, GW_HWNDPREV);
        EXPECT_FALSE(IsWindowVisible(label));
        const RECT place = windowRect(label);
        EXPECT_TRUE(IsRectEmpty(&place));
    }
}

// A reader's Press on a swatch opens the colour dialog, as a click does.
TEST(SetupAccessibility, ASwatchPressedByAReaderOpensTheColourDialog) {
    SetupSession setup(settingsText({}));
    setup.waitForWindow();
    EXPECT_TRUE(AccessibleObject(setup.swatch(Row::Calculation, Column::First)).doDefaultAction());
    ColourDialog dialog(*setup.process);
    EXPECT_TRUE(IsWindowVisible(dialog.window));
    dialog.cancel();
}

}  // namespace
}  // namespace quib::test
