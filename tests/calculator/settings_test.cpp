// The settings file applied at every repaint: the button groups' colours, the flags, the
// national hint and the rate; faults reported once, without a series of boxes.
#include <gtest/gtest.h>

#include "tests/calculator/calculator.h"

namespace quib::test {
namespace {

std::string colourLine(const char* key, COLORREF colour) {
    // TColor is 0x00BBGGRR, as COLORREF.
    return std::string(key) + "=" + std::to_string(colour);
}

// Face colours, one per group, and caption colours: none of them drawn anywhere else.
struct Group {
    const wchar_t* button;
    const char* keys[3];
    COLORREF face;
    COLORREF caption;
};
// clang-format off
const Group groups[] = {
    {L"7", {"NumButt1", "NumButt2", "NumButt3"}, RGB(200, 0, 0), RGB(0, 255, 255)},
    {L"x", {"CalButt1", "CalButt2", "CalButt3"}, RGB(0, 200, 0), RGB(255, 0, 255)},
    {L"ST", {"MemButt1", "MemButt2", "MemButt3"}, RGB(0, 0, 200), RGB(255, 255, 0)},
    {L"AC", {"CleButt1", "CleButt2", "CleButt3"}, RGB(200, 200, 0), RGB(0, 0, 0)},
};
// clang-format on

// Lines 5 to 16: light and shadow of each group set to its face colour.
std::vector<std::pair<int, std::string>> uniformGroupColours() {
    std::vector<std::pair<int, std::string>> lines;
    int line = 5;
    for (const Group& group : groups) {
        lines.push_back({line++, colourLine(group.keys[0], group.face)});
        lines.push_back({line++, colourLine(group.keys[1], group.face)});
        lines.push_back({line++, colourLine(group.keys[2], group.caption)});
    }
    return lines;
}

int pixelsOf(HWND window, COLORREF colour) {
    const Pixels pixels = Pixels::fromScreen(windowRect(window));
    int count = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) count += pixels.at(x, y) == colour;
    return count;
}

constexpr COLORREF kPureBlue = RGB(0, 0, 255);
constexpr COLORREF kFlagYellow = RGB(250, 210, 0);
constexpr COLORREF kFlagGreen = RGB(10, 160, 60);

// Left half pure blue, the transparent colour; right half `right`. Small: the buttons
// show it stretched to their size.
std::string halfBlueFlag(COLORREF right) {
    return bitmapFile(4, 2, [=](int x, int) { return x < 2 ? kPureBlue : right; });
}

class SettingsTest : public ::testing::Test {
protected:
    ProgramFolder folder;
    const std::string shipped = folder.readFile(L"quibcalc.ini");
};

TEST_F(SettingsTest, ColoursFlagsHintAndRateComeFromTheFile) {
    auto lines = uniformGroupColours();
    lines.push_back({2, "13"});              // Japan
    lines.push_back({32, "JPY=123450000"});  // 123.45 yen to the Euro
    folder.writeFile(L"quibcalc.ini", settingsWith(shipped, lines));
    folder.writeFile(L"images\\0.bmp", halfBlueFlag(kFlagYellow));
    folder.writeFile(L"images\\13.bmp", halfBlueFlag(kFlagGreen));

    Calculator calculator(folder);
    calculator.execute();
    for (const Group& group : groups) {
        const HWND button = calculator.button(group.button);
        EXPECT_EQ(windowPixel(button, {3, 3}), group.face) << narrow(group.button);
        EXPECT_GT(pixelsOf(button, group.caption), 5) << narrow(group.button);
    }
    // The buttons outside the groups keep their designed colours: "S" is shaded from blue.
    const COLORREF setupLeft = windowPixel(calculator.button(L"S"), {2, 12});
    EXPECT_GT(GetBValue(setupLeft), 200);
    EXPECT_LT(GetRValue(setupLeft) + GetGValue(setupLeft), 100);

    // Blue is see-through on the national flag only.
    EXPECT_EQ(windowPixel(calculator.euroFlag(), {5, 11}), kPureBlue);
    EXPECT_EQ(windowPixel(calculator.euroFlag(), {35, 11}), kFlagYellow);
    EXPECT_NE(windowPixel(calculator.nationalFlag(), {5, 11}), kPureBlue);
    EXPECT_EQ(windowPixel(calculator.nationalFlag(), {35, 11}), kFlagGreen);

    EXPECT_EQ(calculator.tooltipOf(calculator.nationalFlag()), L"YEN");
    EXPECT_EQ(calculator.tooltipOf(calculator.euroFlag()), L"Euro");
    calculator.activate();
    calculator.typeKeys("100D");
    EXPECT_EQ(calculator.displayText(), L"12345");
}

TEST_F(SettingsTest, ChangesApplyAtTheNextRepaint) {
    Calculator calculator(folder);
    calculator.execute();
    EXPECT_EQ(calculator.tooltipOf(calculator.nationalFlag()), L"DM");
    const HWND seven = calculator.button(L"7");
    EXPECT_NE(windowPixel(seven, {3, 3}), groups[0].face);

    // Light at the left edge, shadow at the right.
    auto lines = uniformGroupColours();
    lines[0].second = colourLine("NumButt1", RGB(255, 0, 0));
    lines[1].second = colourLine("NumButt2", RGB(0, 0, 255));
    lines.push_back({2, "9"});  // Austria
    folder.writeFile(L"quibcalc.ini", settingsWith(shipped, lines));
    calculator.repaint();

    const COLORREF left = windowPixel(seven, {2, 12}), right = windowPixel(seven, {22, 12});
    EXPECT_GT(GetRValue(left), GetBValue(left));
    EXPECT_GT(GetBValue(right), GetRValue(right));
    EXPECT_EQ(windowPixel(calculator.button(L"x"), {3, 3}), groups[1].face);
    EXPECT_EQ(calculator.tooltipOf(calculator.nationalFlag()), L"\u00D6S");
    calculator.activate();
    calculator.typeKeys("1D");
    EXPECT_EQ(calculator.displayText(), L"13,76");
}

// The glyphs a tooltip shows: for each run of columns with ink, the rows that differ from
// its background, column by column. A sign its font cannot draw shows as boxes, all alike.
std::vector<std::vector<std::vector<bool>>> glyphsOf(const Pixels& tip) {
    const COLORREF background = tip.at(tip.width() / 2, 2);
    std::vector<std::vector<std::vector<bool>>> glyphs;
    bool inGlyph = false;
    for (int x = 2; x < tip.width() - 2; ++x) {
        std::vector<bool> column;
        bool ink = false;
        for (int y = 2; y < tip.height() - 2; ++y) {
            column.push_back(tip.at(x, y) != background);
            ink = ink || column.back();
        }
        if (ink && !inGlyph) glyphs.emplace_back();
        if (ink) glyphs.back().push_back(column);
        inGlyph = ink;
    }
    return glyphs;
}

// A file written before Bulgaria joined the Euro: the lev at its fixed rate, its flag and
// the sign on its price tags.
TEST_F(SettingsTest, BulgariaFromAFileOf33Lines) {
    std::string old = settingsWith(shipped, {{2, "24"}});
    std::size_t end = 0;
    for (int line = 0; line < 33; ++line) end = old.find("\r\n", end) + 2;
    old.resize(end);
    folder.writeFile(L"quibcalc.ini", old);

    Calculator calculator(folder);
    calculator.execute();
    // White, green and red, the middle of each band as images\24.bmp has it.
    EXPECT_EQ(windowPixel(calculator.nationalFlag(), {20, 3}), RGB(255, 255, 255));
    EXPECT_EQ(windowPixel(calculator.nationalFlag(), {20, 11}), RGB(0x00, 0x96, 0x6E));
    EXPECT_EQ(windowPixel(calculator.nationalFlag(), {20, 18}), RGB(0xD6, 0x26, 0x12));

    EXPECT_EQ(calculator.tooltipOf(calculator.nationalFlag()), L"\u043B\u0432");
    // A window just shown reaches the screen a little after its paint, so the screen is read
    // until the tip's two letters are there.
    const HWND tipWindow = findTopLevel(calculator.process, WindowMatch(L"tooltips_class32", L"", true));
    std::vector<std::vector<std::vector<bool>>> glyphs;
    waitFor([&] { return (glyphs = glyphsOf(Pixels::fromScreen(windowRect(tipWindow)))).size() == 2; },
            "the two letters of the lev's sign on screen");
    EXPECT_NE(glyphs[0], glyphs[1]) << "the letters show as boxes, all alike";

    calculator.activate();
    calculator.typeKeys("100E");
    EXPECT_EQ(calculator.displayText(), L"51,13");
    calculator.typeKeys("A100D");
    EXPECT_EQ(calculator.displayText(), L"195,58");
    calculator.typeKeys("A1000000D");
    EXPECT_EQ(calculator.displayText(), L"1955830");
}

void expectOneBox(const Calculator& calculator, const std::wstring& text) {
    const MessageBoxInfo box = waitForMessageBox(calculator.process);
    EXPECT_EQ(box.caption, L"QuibCalculator");
    EXPECT_EQ(box.text, text);
    pressButton(box, IDOK);
    // Closing the box activates the window again; more repaints read the file again.
    for (int i = 0; i < 3; ++i) calculator.repaint();
    expectNoMessageBox(calculator.process, Millis(1000));
}

// A lasting fault is reported once; again after a read has succeeded, or when it changes.
TEST_F(SettingsTest, FaultsAreReportedOnceUntilTheyChangeOrPass) {
    folder.removeFile(L"pos.ini");
    folder.removeFile(L"quibcalc.ini");
    Calculator calculator(folder);
    expectOneBox(calculator, L"'' is not a valid integer value.");

    // Nothing was applied: the designed width, no rate yet.
    EXPECT_EQ(windowRect(calculator.form).right - windowRect(calculator.form).left, kDesignedWidth);
    calculator.activate();
    calculator.typeKeys("5D");
    EXPECT_EQ(calculator.displayText(), L"0");
    calculator.typeKeys("5E");
    expectOneBox(calculator, L"Floating point division by zero.");

    folder.writeFile(L"quibcalc.ini", settingsWith(shipped, {{2, "x"}}));
    calculator.repaint();
    expectOneBox(calculator, L"'x' is not a valid integer value.");
    folder.writeFile(L"quibcalc.ini", settingsWith(shipped, {{7, "NumButt3=red"}}));
    calculator.repaint();
    expectOneBox(calculator, L"'red' is not a valid integer value.");

    folder.writeFile(L"quibcalc.ini", shipped);
    calculator.repaint();
    expectNoMessageBox(calculator.process, Millis(500));
    EXPECT_EQ(windowRect(calculator.form).right - windowRect(calculator.form).left, kAppliedWidth);

    folder.writeFile(L"quibcalc.ini", settingsWith(shipped, {{21, "DEM=1,2,3"}}));
    calculator.repaint();
    const MessageBoxInfo box = waitForMessageBox(calculator.process);
    EXPECT_EQ(box.text, L"'1,2,3' is not a valid floating point value.");
    // While the box is up, repaints read nothing and leave the processor alone.
    const FileReadWatch watch(folder.path(L"quibcalc.ini"));
    const Millis cpuBefore = calculator.process.cpuTime();
    for (int i = 0; i < 20; ++i) calculator.repaint();
    Sleep(500);
    EXPECT_FALSE(watch.fileWasRead());
    EXPECT_LT((calculator.process.cpuTime() - cpuBefore).count(), 200);
    // Closing the box activates the window, which reads the file again.
    pressButton(box, IDOK);
    waitFor([&] { return watch.fileWasRead(); }, "a read of the settings file");
    expectNoMessageBox(calculator.process, Millis(1000));
}

TEST_F(SettingsTest, MissingOrBrokenFlagsAreReported) {
    folder.removeFile(L"pos.ini");
    const std::string euroFlag = folder.readFile(L"images\\0.bmp");
    const std::string germanFlag = folder.readFile(L"images\\2.bmp");
    folder.removeFile(L"images\\0.bmp");
    Calculator calculator(folder);
    expectOneBox(calculator, L"Cannot open file \"" + folder.path(L"images\\0.bmp") + L"\".");

    folder.writeFile(L"images\\0.bmp", euroFlag);
    folder.removeFile(L"images\\2.bmp");
    calculator.repaint();
    expectOneBox(calculator, L"Cannot open file \"" + folder.path(L"images\\2.bmp") + L"\".");
    folder.writeFile(L"images\\2.bmp", "no bitmap");
    calculator.repaint();
    expectOneBox(calculator, L"Bitmap image is not valid.");
    // The steps after the flags were skipped each time.
    EXPECT_EQ(windowRect(calculator.form).right - windowRect(calculator.form).left, kDesignedWidth);

    folder.writeFile(L"images\\2.bmp", germanFlag);
    calculator.repaint();
    expectNoMessageBox(calculator.process, Millis(500));
    EXPECT_EQ(windowRect(calculator.form).right - windowRect(calculator.form).left, kAppliedWidth);
}

}  // namespace
}  // namespace quib::test
