// setup started by the calculator's Setup command: the calculator waits for it, and its
// next repaint applies what setup saved.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/calculator/calculator.h"
#include "tests/setup/setup_session.h"

namespace quib::test {
namespace {

struct ButtonFace {
    COLORREF left;
    COLORREF right;
    int captionPixels;  // pixels in the font colour asked about
};

ButtonFace faceOf(HWND button, COLORREF font) {
    const Pixels shown = shownPixels(button);
    const int y = shown.height() - 3;
    ButtonFace face{shown.at(1, y), shown.at(shown.width() - 2, y), 0};
    for (int py = 0; py < shown.height(); ++py)
        for (int px = 2; px < shown.width() - 2; ++px) face.captionPixels += shown.at(px, py) == font;
    return face;
}

struct Colours {
    COLORREF light, shadow, font;
};

// In the setup window that has come up: the number buttons' colours, a country by its
// letter and its rate, then OK.
void chooseAndSave(SetupWindow& setup, const Colours& numbers, wchar_t countryKey, const std::wstring& country,
                   const std::wstring& rate) {
    setup.waitForWindow();
    setup.chooseColour(setup.swatch(Row::Number, Column::First), numbers.light);
    setup.chooseColour(setup.swatch(Row::Number, Column::Second), numbers.shadow);
    setup.chooseColour(setup.testButton(Row::Number), numbers.font);
    ASSERT_EQ(setup.focus(), setup.countryList());
    setup.type(countryKey);
    ASSERT_EQ(setup.selectedCountry(), country);
    setup.selectRateText();
    for (wchar_t key : rate) setup.type(key);
    clickAway(setup.okButton());
}

TEST(StartedByTheCalculator, ItsNextRepaintAppliesWhatSetupSaved) {
    const COLORREF light = RGB(250, 40, 10);
    const COLORREF shadow = RGB(10, 40, 250);
    const COLORREF font = RGB(255, 255, 0);

    const ProgramFolder folder;
    const Calculator calculator(folder);
    calculator.execute();
    const ButtonFace before = faceOf(calculator.button(L"7"), font);
    ASSERT_FALSE(nearerTo(before.left, light, shadow)) << "the shipped colours look like the new ones";

    calculator.chooseFromMenu(MenuItem::Setup);
    SetupWindow setup(calculator.process, folder.path());
    ASSERT_NO_FATAL_FAILURE(chooseAndSave(setup, {light, shadow, font}, L'J', L"Japan", L"2500000"));
    waitFor([&] { return !IsWindow(setup.form); }, "setup to end");

    calculator.repaint();
    // The buttons paint after the form.
    waitUntilPainted(calculator.form);
    const ButtonFace after = faceOf(calculator.button(L"7"), font);
    EXPECT_TRUE(nearerTo(after.left, light, shadow)) << std::hex << after.left;
    EXPECT_TRUE(nearerTo(after.right, shadow, light)) << std::hex << after.right;
    EXPECT_GT(after.captionPixels, 10);

    calculator.pressButtons("A100D");
    EXPECT_EQ(calculator.displayText(), L"250");
}

// Below Program Files a standard user cannot write the program folder: setup saves into
// the user's own copy, which the calculator made at its start, and the calculator's next
// repaint reads it from there.
TEST(StartedByTheCalculator, SavesTheUsersCopyWhenTheProgramFolderCannotBeWritten) {
    const COLORREF light = RGB(240, 30, 200);
    const COLORREF shadow = RGB(20, 200, 40);
    const COLORREF font = RGB(0, 255, 255);

    const UserSettings userSettings;
    const ProgramFolder folder;
    const std::string shippedSettings = folder.readFile(L"quibcalc.ini");
    const ReadOnlyFolder readOnly(folder.path());
    const Calculator calculator(folder, {}, Rights::StandardUser);
    calculator.execute();

    calculator.chooseFromMenu(MenuItem::Setup);
    SetupWindow setup(calculator.process, folder.path());
    ASSERT_NO_FATAL_FAILURE(chooseAndSave(setup, {light, shadow, font}, L'U', L"USA", L"1250000"));
    // A failed save would hold setup open behind its error box.
    expectNoMessageBox(calculator.process, Millis(500));
    waitFor([&] { return !IsWindow(setup.form); }, "setup to end");

    const std::string saved = userSettings.readFile(L"quibcalc.ini");
    EXPECT_NE(saved.find("\r\n14\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\r\nUSD=1250000\r\n"), std::string::npos) << saved;
    EXPECT_EQ(folder.readFile(L"quibcalc.ini"), shippedSettings);

    calculator.repaint();
    waitUntilPainted(calculator.form);
    const ButtonFace after = faceOf(calculator.button(L"7"), font);
    EXPECT_TRUE(nearerTo(after.left, light, shadow)) << std::hex << after.left;
    EXPECT_TRUE(nearerTo(after.right, shadow, light)) << std::hex << after.right;
    EXPECT_GT(after.captionPixels, 10);
    calculator.pressButtons("A100D");
    EXPECT_EQ(calculator.displayText(), L"125");
}

// No copy could be made at the calculator's start (a file named "Quib" stood where its
// folder goes); once that is gone, the setup it starts makes the copy and saves into it,
// and from then on the calculator reads the copy.
TEST(StartedByTheCalculator, CopyMadeByTheSetupItStartedServesTheCalculatorFromThen) {
    const UserSettings userSettings;
    const ProgramFolder folder;
    const std::string shippedSettings = folder.readFile(L"quibcalc.ini");
    const std::wstring vendorFolder = userSettings.path().substr(0, userSettings.path().find_last_of(L'\\'));
    std::ofstream(vendorFolder.c_str(), std::ios::binary) << "in the way";
    const ReadOnlyFolder readOnly(folder.path());
    const Calculator calculator(folder, {}, Rights::StandardUser);
    calculator.execute();
    expectNoMessageBox(calculator.process, Millis(300));
    ASSERT_FALSE(userSettings.exists());
    ASSERT_TRUE(DeleteFileW(vendorFolder.c_str()));

    calculator.chooseFromMenu(MenuItem::Setup);
    SetupWindow setup(calculator.process, folder.path());
    ASSERT_NO_FATAL_FAILURE(
        chooseAndSave(setup, {RGB(240, 30, 200), RGB(20, 200, 40), RGB(0, 255, 255)}, L'U', L"USA", L"1250000"));
    expectNoMessageBox(calculator.process, Millis(500));
    waitFor([&] { return !IsWindow(setup.form); }, "setup to end");
    const std::string saved = userSettings.readFile(L"quibcalc.ini");
    EXPECT_NE(saved.find("\r\nUSD=1250000\r\n"), std::string::npos) << saved;
    EXPECT_EQ(folder.readFile(L"quibcalc.ini"), shippedSettings);

    calculator.repaint();
    waitUntilPainted(calculator.form);
    calculator.pressButtons("A100D");
    EXPECT_EQ(calculator.displayText(), L"125");
}

}  // namespace
}  // namespace quib::test
