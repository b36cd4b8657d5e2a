// Choosing colours through the system's colour dialog: one dialog for all twelve colours,
// opening at the colour of the control it is opened from.
#include <gtest/gtest.h>

#include "tests/setup/setup_session.h"

namespace quib::test {
namespace {

constexpr std::int32_t systemButtonFace = static_cast<std::int32_t>(0x80000000u | COLOR_BTNFACE);

int captionPixels(HWND button, COLORREF font) {
    const Pixels shown = shownPixels(button);
    int count = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 2; x < shown.width() - 2; ++x) count += shown.at(x, y) == font;
    return count;
}

COLORREF centrePixel(HWND control) {
    const Pixels shown = shownPixels(control);
    return shown.at(shown.width() / 2, shown.height() / 2);
}

// Each of the twelve colour buttons opens the dialog at its colour, and the colour confirmed
// shows on the button and goes into the file: by the mouse, and by the keyboard alone, where
// Tab reaches the buttons row by row, Space opens the dialog, Enter confirms it, the focus is
// back on the button, and Tab on to OK and Enter save.
TEST(Colours, EachControlEditsItsColour) {
    for (const bool keyboard : {false, true}) {
        SCOPED_TRACE(keyboard ? "keyboard" : "mouse");
        SettingsValues file;
        SetupSession setup(settingsText(file));
        setup.waitForWindow();
        if (keyboard) pressKey(VK_TAB);  // to the rate
        for (int row = 0; row < 4; ++row) {
            const HWND controls[3] = {setup.swatch(Row(row), Column::First), setup.swatch(Row(row), Column::Second),
                                      setup.testButton(Row(row))};
            const COLORREF chosen[3] = {RGB(240, 30 * row, 20), RGB(20, 30 * row + 10, 240),
                                        RGB(30 * row + 5, 180, 90)};
            for (int column = 0; column < 3; ++column) {
                SCOPED_TRACE("row " + std::to_string(row) + ", colour " + std::to_string(column + 1));
                if (keyboard) {
                    pressKey(VK_TAB);
                    ASSERT_EQ(setup.focus(), controls[column]);
                    pressKey(VK_SPACE);
                } else {
                    postClick(controls[column]);
                }
                ColourDialog dialog(*setup.process);
                EXPECT_TRUE(dialog.fullOpen());
                auto& field = file.colours[static_cast<std::size_t>(3 * row + column)];
                EXPECT_EQ(dialog.colour(), static_cast<COLORREF>(field));
                dialog.enter(chosen[column]);
                if (keyboard) {
                    dialog.confirmWithEnter();
                    EXPECT_EQ(setup.focus(), controls[column]);
                } else {
                    dialog.confirm();
                }
                field = static_cast<std::int32_t>(chosen[column]);

                waitUntilPainted(setup.form);
                if (column < 2) {
                    EXPECT_EQ(centrePixel(controls[column]), chosen[column]);
                } else {
                    EXPECT_GT(captionPixels(controls[2], chosen[2]), 10);
                }
            }
            const Pixels test = shownPixels(setup.testButton(Row(row)));
            const COLORREF light = static_cast<COLORREF>(file.colours[3 * row]);
            const COLORREF shadow = static_cast<COLORREF>(file.colours[3 * row + 1]);
            EXPECT_TRUE(nearerTo(test.at(1, test.height() - 3), light, shadow));
            EXPECT_TRUE(nearerTo(test.at(test.width() - 2, test.height() - 3), shadow, light));
        }
        if (keyboard) {
            pressKey(VK_TAB);
            ASSERT_EQ(setup.focus(), setup.okButton());
            pressKey(VK_RETURN);
            ASSERT_TRUE(setup.process->waitForExit());
        } else {
            setup.pressOkAndWait();
        }
        EXPECT_EQ(setup.settingsFile(), settingsText(file));
    }
}

// Cancelled, the dialog changes nothing; opened again from a control, it shows that
// control's colour, not the one confirmed last.
TEST(Colours, CancelKeepsTheColour) {
    SettingsValues file;
    SetupSession setup(settingsText(file));
    setup.waitForWindow();
    const COLORREF confirmed = RGB(12, 34, 56);
    setup.chooseColour(setup.swatch(Row::Calculation, Column::First), confirmed);

    const struct {
        HWND control;
        std::size_t field;
    } cancelled[] = {{setup.testButton(Row::Calculation), 5}, {setup.swatch(Row::Clear, Column::Second), 10}};
    for (const auto& control : cancelled) {
        postClick(control.control);
        ColourDialog dialog(*setup.process);
        EXPECT_EQ(dialog.colour(), static_cast<COLORREF>(file.colours[control.field]));
        dialog.enter(RGB(200, 100, 50));
        dialog.cancel();
    }
    waitUntilPainted(setup.form);
    EXPECT_EQ(centrePixel(setup.swatch(Row::Clear, Column::Second)), static_cast<COLORREF>(file.colours[10]));
    setup.pressOkAndWait();
    file.colours[3] = static_cast<std::int32_t>(confirmed);
    EXPECT_EQ(setup.settingsFile(), settingsText(file));
}

// The dialog confirmed as it opened keeps the colour, a system colour as its plain value.
TEST(Colours, ConfirmingTheDialogUnchangedKeepsTheColour) {
    SettingsValues file;
    file.colours[8] = systemButtonFace;
    SetupSession setup(settingsText(file));
    setup.waitForWindow();
    for (const HWND control : {setup.swatch(Row::Memory, Column::Second), setup.testButton(Row::Memory)}) {
        postClick(control);
        ColourDialog(*setup.process).confirm();
    }
    setup.pressOkAndWait();
    file.colours[8] = static_cast<std::int32_t>(GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(setup.settingsFile(), settingsText(file));
}

// The first colour of the number buttons alone is stored as a plain colour once its
// swatch is clicked, even when the dialog is cancelled.
TEST(Colours, FirstNumberColourBecomesPlain) {
    SettingsValues file;
    file.colours[0] = file.colours[1] = file.colours[3] = systemButtonFace;
    SetupSession setup(settingsText(file));
    setup.waitForWindow();
    for (HWND control : {setup.swatch(Row::Number, Column::First), setup.swatch(Row::Number, Column::Second),
                         setup.swatch(Row::Calculation, Column::First)}) {
        postClick(control);
        ColourDialog(*setup.process).cancel();
    }
    waitUntilPainted(setup.form);
    EXPECT_EQ(centrePixel(setup.swatch(Row::Number, Column::First)), GetSysColor(COLOR_BTNFACE));
    setup.pressOkAndWait();
    file.colours[0] = static_cast<std::int32_t>(GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(setup.settingsFile(), settingsText(file));
}

TEST(Colours, CustomColoursLastForTheRun) {
    const COLORREF custom = RGB(10, 200, 90);
    {
        SetupSession setup(settingsText({}));
        setup.waitForWindow();
        postClick(setup.swatch(Row::Number, Column::First));
        ColourDialog first(*setup.process);
        first.enter(custom);
        first.addToCustomColours();
        EXPECT_EQ(first.firstCustomColour(), custom);
        first.cancel();

        postClick(setup.testButton(Row::Clear));
        ColourDialog again(*setup.process);
        EXPECT_EQ(again.firstCustomColour(), custom);
        again.cancel();
        setup.pressCancelAndWait();
    }
    SetupSession nextRun(settingsText({}));
    nextRun.waitForWindow();
    postClick(nextRun.swatch(Row::Number, Column::First));
    ColourDialog dialog(*nextRun.process);
    EXPECT_NE(dialog.firstCustomColour(), custom);
    dialog.cancel();
    nextRun.pressCancelAndWait();
}

}  // namespace
}  // namespace quib::test
