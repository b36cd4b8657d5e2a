// The window as it opens on a settings file, its layout, the country list and the keyboard.
#include <gtest/gtest.h>

#include "tests/setup/setup_session.h"

namespace quib::test {
namespace {

// MapWindowPoints takes the RECT as two points, hence the cast and the count of 2. The result is
// relative to the client corner of form, so it doesn't depend on where the window stands on the
// screen.
RECT clientPlace(HWND form, HWND control) {
    RECT place = windowRect(control);
    MapWindowPoints(HWND_DESKTOP, form, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

TEST(SetupWindow, OpensAsDesigned) {
    SetupSession setup(settingsText({}));
    setup.waitForWindow();

    const RECT outer = windowRect(setup.form);
    EXPECT_EQ(outer.left, 199);
    EXPECT_EQ(outer.top, 111);
    EXPECT_EQ(outer.right - outer.left, 377);
    EXPECT_EQ(outer.bottom - outer.top, 333);
    EXPECT_TRUE(GetWindowLongW(setup.form, GWL_STYLE) & WS_THICKFRAME) << "the border is not sizeable";

    // A null className or text leaves that check out, while L"" demands an empty text. Places are
    // left, top, right, bottom, so {16, 16, 161, 37} is 145 wide and 21 high. The rows of swatches
    // and Test buttons lie 24 pixels apart, with tops at 132, 156, 180 and 204, and the second
    // swatch column starts 72 pixels right of the first, at 208 against 136.
    const struct {
        const char* name;
        HWND control;
        const wchar_t* className;
        const wchar_t* text;
        RECT place;  // in the window's client area
    } layout[] = {
        {"Panel3D1", GetParent(setup.countryList()), nullptr, L"Country", {8, 0, 361, 89}},
        {"ComboBox981", setup.countryList(), L"ComboBox", nullptr, {16, 16, 161, 37}},
        {"Image1", setup.flag(), nullptr, L"", {184, 16, 225, 38}},
        {"AlignEdit1", setup.rateBox(), L"Edit", nullptr, {248, 16, 353, 37}},
        {"Button3D3", setup.todaysRateButton(), L"Button", L"Today's rate", {248, 41, 353, 64}},
        {"Label1", setup.rateSource(), L"Static", L"", {16, 69, 353, 82}},
        {"Panel3D2", GetParent(setup.swatch(Row::Number, Column::First)), nullptr, L"Colors", {8, 96, 361, 233}},
        {"BI_Button1", setup.swatch(Row::Number, Column::First), nullptr, L"", {136, 132, 177, 149}},
        {"BI_Button5", setup.swatch(Row::Calculation, Column::Second), nullptr, L"", {208, 156, 249, 173}},
        {"BI_Button10", setup.swatch(Row::Clear, Column::First), nullptr, L"", {136, 204, 177, 221}},
        {"BI_GradientButton3", setup.testButton(Row::Memory), nullptr, L"Test", {288, 180, 317, 197}},
        {"Button3D1", setup.okButton(), L"Button", L"OK", {8, 272, 83, 297}},
        {"Button3D2", setup.cancelButton(), L"Button", L"Cancel", {288, 272, 363, 297}},
    };
    for (const auto& control : layout) {
        SCOPED_TRACE(control.name);
        if (control.className) {
            EXPECT_EQ(windowClass(control.control), control.className);
        }
        if (control.text) {
            EXPECT_EQ(systemWindowText(control.control), control.text);
        }
        const RECT place = clientPlace(setup.form, control.control);
        EXPECT_EQ(place.left, control.place.left);
        EXPECT_EQ(place.top, control.place.top);
        EXPECT_EQ(place.right, control.place.right);
        EXPECT_EQ(place.bottom, control.place.bottom);
    }

    const HWND list = setup.countryList();
    // CBS_DROPDOWNLIST is 3, both bits of the combo box type, so the style is masked and compared;
    // a plain bit test would also pass for CBS_SIMPLE (1) and CBS_DROPDOWN (2).
    EXPECT_EQ(GetWindowLongW(list, GWL_STYLE) & 3, CBS_DROPDOWNLIST);
    // The loop below asks for exactly 24 items, so a different count ends the test here.
    ASSERT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 24);
    // Country numbers start at 1 and list items at 0: country 4 is item 3. Index 0 of countryNames
    // is not in the list.
    for (int country = 1; country <= 24; ++country) {
        // Cleared for each item, so a failed CB_GETLBTEXT compares as an empty string and not as
        // the name before it. A name must fit in 31 characters and the final null.
        wchar_t item[32] = {};
        SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(country - 1), reinterpret_cast<LPARAM>(item));
        EXPECT_EQ(std::wstring(item), countryNames[country]);
    }
    // BS_PUSHBUTTON is 0, so only a comparison of the masked type can prove it. A button drawn as
    // the default one (BS_DEFPUSHBUTTON) would fail.
    for (HWND button : {setup.okButton(), setup.cancelButton(), setup.todaysRateButton()})
        EXPECT_EQ(GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON) << describeWindow(button);
    setup.pressCancelAndWait();
}

TEST(SetupWindow, ShowsTheFile) {
    SettingsValues file;
    file.country = 4;
    // Three colours for each of four rows, in the order light, shadow, font: row 1 is elements 3
    // to 5, that is RGB(255, 255, 0), RGB(90, 0, 90) and RGB(255, 255, 255). All twelve differ, so
    // a colour read from the wrong place shows up.
    file.colours = {RGB(250, 0, 0),   RGB(0, 0, 120),     RGB(0, 160, 0),   RGB(255, 255, 0),
                    RGB(90, 0, 90),   RGB(255, 255, 255), RGB(0, 200, 200), RGB(60, 30, 0),
                    RGB(255, 128, 0), RGB(128, 128, 255), RGB(0, 0, 0),     RGB(200, 0, 100)};
    // The box shows the number just as the file has it, with no decimal point put in.
    file.rate(4) = 6559570;
    SetupSession setup(settingsText(file));
    setup.waitForWindow();

    EXPECT_EQ(setup.selectedCountry(), L"France");
    EXPECT_EQ(setup.rate(), L"6559570");
    EXPECT_TRUE(setup.showsFlag(4));
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE("colour row " + std::to_string(row));
        const auto light = static_cast<COLORREF>(file.colours[3 * row]);
        const auto shadow = static_cast<COLORREF>(file.colours[3 * row + 1]);
        const auto font = static_cast<COLORREF>(file.colours[3 * row + 2]);
        const Pixels first = shownPixels(setup.swatch(Row(row), Column::First));
        const Pixels second = shownPixels(setup.swatch(Row(row), Column::Second));
        // The middle of a swatch is its plain colour, clear of the border.
        EXPECT_EQ(first.at(first.width() / 2, first.height() / 2), light);
        EXPECT_EQ(second.at(second.width() / 2, second.height() / 2), shadow);

        // Shaded from the light colour at the left edge to the shadow colour at the right,
        // inside the one-pixel bevel; the caption in the font colour.
        const Pixels test = shownPixels(setup.testButton(Row(row)));
        // A Test button is 29 by 17 pixels in the layout above, so the samples are taken at y 14,
        // at x 1 and x 27. They need only be nearer to one end colour than to the other, since a
        // shade one step into the gradient may differ slightly from the end colour.
        const int y = test.height() - 3;
        EXPECT_TRUE(nearerTo(test.at(1, y), light, shadow)) << std::hex << test.at(1, y);
        EXPECT_TRUE(nearerTo(test.at(test.width() - 2, y), shadow, light)) << std::hex << test.at(test.width() - 2, y);
        int captionPixels = 0;
        // Only exact matches with the font colour count. Two columns at each side are left out,
        // which hold the bevel and the sampled gradient ends. More than 10 matches is enough to
        // show that a caption is there, whatever the shapes of its letters.
        for (int py = 0; py < test.height(); ++py)
            for (int px = 2; px < test.width() - 2; ++px) captionPixels += test.at(px, py) == font;
        EXPECT_GT(captionPixels, 10);
    }
    setup.pressCancelAndWait();
}

// What setup shows and writes for country indexes outside 1 to 24.
TEST(SetupWindow, CountryIndexOutsideTheList) {
    const struct {
        long long inFile;
        const wchar_t* shownCountry;
        const wchar_t* shownRate;
        int flag;  // -1: none
        long long written;
    } cases[] = {
        {0, L"", L"777", 0, 0},                // the Euro: the Euro line's value, never written back
        {257, L"Belgium", L"40339900", 1, 1},  // the low 8 bits count
        {30, L"", L"", -1, 30},                // beyond the country table: kept as it is
    };
    // Each case opens a file, looks at what is shown, presses OK without touching anything and
    // compares the whole file, so a line changed by accident fails too.
    for (const auto& c : cases) {
        SCOPED_TRACE("country index " + std::to_string(c.inFile));
        SettingsValues file;
        file.country = c.inFile;
        file.euro = 777;
        SetupSession setup(settingsText(file));
        setup.waitForWindow();
        EXPECT_EQ(setup.selectedCountry(), c.shownCountry);
        EXPECT_EQ(setup.rate(), c.shownRate);
        if (c.flag >= 0) {
            EXPECT_TRUE(setup.showsFlag(c.flag));
        } else {
            // With no flag drawn, the picture area is a single colour.
            EXPECT_TRUE(uniform(shownPixels(setup.flag()))) << "a flag is shown";
        }
        setup.pressOkAndWait();
        SettingsValues written = file;
        written.country = c.written;
        // OK is expected to write 1000000 on the Euro line in all three cases, although the file
        // was opened with 777 there.
        written.euro = 1000000;
        EXPECT_EQ(setup.settingsFile(), settingsText(written));
    }
}

// The odd index is kept only as long as nobody chooses a country: one typed letter replaces 30
// with 13, and the rest of the file must stay as it was.
TEST(SetupWindow, CountryIndexBeyondTheTableGivesWayToAChosenCountry) {
    SettingsValues file;
    file.country = 30;
    SetupSession setup(settingsText(file));
    setup.waitForWindow();
    setup.type(L'J');
    EXPECT_EQ(setup.selectedCountry(), L"Japan");
    EXPECT_EQ(setup.rate(), L"130000000");
    EXPECT_TRUE(setup.showsFlag(13));
    setup.pressOkAndWait();
    file.country = 13;
    EXPECT_EQ(setup.settingsFile(), settingsText(file));
}

TEST(SetupWindow, FirstLetterSelectsCountryWithItsRateAndFlag) {
    SettingsValues file;
    SetupSession setup(settingsText(file));
    setup.waitForWindow();
    // Typed letters go to the window with the focus, so the steps below mean nothing unless the
    // list has it from the start.
    ASSERT_EQ(setup.focus(), setup.countryList());
    // The search for a letter begins after the selected country and goes round the end of the
    // list. The second F therefore moves from 3 to 4, and E typed at 14 finds 20, then wraps round
    // to 12.
    const struct {
        wchar_t key;
        int country;
    } steps[] = {{L'F', 3}, {L'F', 4}, {L'A', 9}, {L'U', 14}, {L'E', 20}, {L'E', 12}};
    for (const auto& step : steps) {
        setup.type(step.key);
        SCOPED_TRACE(narrow(countryNames[step.country]));
        EXPECT_EQ(setup.selectedCountry(), countryNames[step.country]);
        EXPECT_EQ(setup.rate(), std::to_wstring(file.rate(step.country)));
        EXPECT_TRUE(setup.showsFlag(step.country));
    }
    setup.pressOkAndWait();
    // Only the last country chosen reaches the file; passing through the others must not alter
    // their rates.
    file.country = 12;
    EXPECT_EQ(setup.settingsFile(), settingsText(file));
}

// A file written before the countries that joined the Euro later: each of them shows its
// fixed rate and its flag, takes a typed rate, and OK writes all 43 lines.
TEST(SetupWindow, FileOf33LinesOffersTheLaterCountriesAtTheirFixedRates) {
    SettingsValues file;
    SetupSession setup(settingsText(file, 33));
    setup.waitForWindow();
    // The default file has country 2 selected, so the first B goes forward to 24 and not back to
    // Belgium at 1. C then wraps round to 17, and B finds 24 again.
    const struct {
        wchar_t key;
        int country;
    } steps[] = {{L'B', 24}, {L'C', 17}, {L'B', 24}};
    for (const auto& step : steps) {
        setup.type(step.key);
        SCOPED_TRACE(narrow(countryNames[step.country]));
        EXPECT_EQ(setup.selectedCountry(), countryNames[step.country]);
        EXPECT_EQ(setup.rate(), std::to_wstring(file.rate(step.country)));
        EXPECT_TRUE(setup.showsFlag(step.country));
    }
    // With the old text selected, the first digit typed replaces the fixed rate, and the others
    // follow it.
    setup.selectRateText();
    for (wchar_t key : std::wstring(L"1955800")) setup.type(key);
    setup.pressOkAndWait();
    file.country = 24;
    file.rate(24) = 1955800;
    EXPECT_EQ(setup.settingsFile(), settingsText(file));
}

TEST(SetupWindow, TabWalksCountryRateOkCancel) {
    SetupSession setup(settingsText({}));
    setup.waitForWindow();
    const HWND order[] = {setup.countryList(), setup.rateBox(), setup.okButton(), setup.cancelButton()};
    ASSERT_EQ(setup.focus(), order[0]);
    // Eight presses make two full rounds, so the wrap from Cancel back to the list is seen twice
    // and the walk ends on the list, where Shift+Tab must lead to Cancel. The Today's rate button
    // is no stop on the way.
    for (int step = 1; step <= 8; ++step) {
        pressKey(VK_TAB);
        EXPECT_EQ(setup.focus(), order[step % 4]) << "after " << step << " Tab presses";
    }
    pressKey(VK_TAB, Modifier::Shift);
    EXPECT_EQ(setup.focus(), order[3]) << "after Shift+Tab";
    setup.pressCancelAndWait();
}

// Enter in the rate box only beeps; Escape does nothing anywhere; Enter on a push button
// that has the focus presses it, however the focus came there.
TEST(SetupWindow, EnterAndEscape) {
    // Three ways to bring the focus to a button. The last presses the mouse on OK and lets go
    // outside it, which moves the focus without clicking.
    enum class Focus { TabToOk, TabToCancel, PressOkReleaseElsewhere };
    for (const Focus way : {Focus::TabToOk, Focus::TabToCancel, Focus::PressOkReleaseElsewhere}) {
        SCOPED_TRACE(static_cast<int>(way));
        SettingsValues file;
        const std::string original = settingsText(file);
        SetupSession setup(original);
        setup.waitForWindow();
        // This Escape goes to the country list, the one below to the rate box and the last one to
        // the focused button.
        pressKey(VK_ESCAPE);
        setup.selectRateText();
        setup.type(L'5');
        pressKey(VK_RETURN);
        pressKey(VK_ESCAPE);
        // The wait also gives the program time to act on the keys, so the checks below would
        // notice if Enter or Escape had saved or closed.
        expectNoMessageBox(*setup.process, Millis(300));
        EXPECT_EQ(setup.rate(), L"5");
        EXPECT_EQ(setup.focus(), setup.rateBox());
        EXPECT_TRUE(setup.process->running());
        EXPECT_EQ(setup.settingsFile(), original);

        const bool ok = way != Focus::TabToCancel;
        if (way == Focus::PressOkReleaseElsewhere) {
            postMouseDown(setup.okButton(), MouseButton::Left);
            postMouseUp(setup.okButton(), MouseButton::Left, POINT{-40, -40});
        } else {
            pressKey(VK_TAB);
            // From the rate box, one Tab reaches OK and a second reaches Cancel.
            if (!ok) pressKey(VK_TAB);
        }
        ASSERT_EQ(setup.focus(), ok ? setup.okButton() : setup.cancelButton());
        pressKey(VK_ESCAPE);
        EXPECT_TRUE(setup.process->running());
        pressKey(VK_RETURN);
        ASSERT_TRUE(setup.process->waitForExit());
        // The 5 typed above belongs to country 2, the one selected in the default file.
        file.rate(2) = 5;
        EXPECT_EQ(setup.settingsFile(), ok ? settingsText(file) : original);
    }
}

TEST(SetupWindow, CancelAndCloseBoxWriteNothing) {
    const std::string original = settingsText({});
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        SetupSession setup(original);
        setup.waitForWindow();
        // Both kinds of edit are made, another country and a typed rate, so that there is
        // something to discard in either way of closing.
        setup.type(L'B');
        setup.selectRateText();
        setup.type(L'7');
        if (closeBox) {
            // SC_CLOSE is the command the close box itself gives. It is posted, so the test waits
            // for the process to end and not for an answer from a window that is going away.
            PostMessageW(setup.form, WM_SYSCOMMAND, SC_CLOSE, 0);
            ASSERT_TRUE(setup.process->waitForExit());
        } else {
            setup.pressCancelAndWait();
        }
        EXPECT_EQ(setup.settingsFile(), original);
    }
}

}  // namespace
}  // namespace quib::test
