// What repaints cost: no GDI objects or windows left behind, and nothing at all done while
// nothing happens.
#include <gtest/gtest.h>

#include "tests/calculator/calculator.h"
#include "tests/calculator/handle_counts.h"

namespace quib::test {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    ProgramFolder folder;
    const std::string shipped = folder.readFile(L"quibcalc.ini");
};

// Each repaint reads another country and colour, so the flags, the hint and the button
// faces are made anew every time.
TEST_F(ResourcesTest, RepaintsLeaveTheHandleCountsFlat) {
    const std::string settings[] = {
        settingsWith(shipped, {{2, "2"}, {5, "NumButt1=16777215"}}),
        settingsWith(shipped, {{2, "13"}, {5, "NumButt1=65280"}}),
    };
    Calculator calculator(folder);
    calculator.execute();
    for (const std::string& text : settings) {
        folder.replaceFile(L"quibcalc.ini", text);
        calculator.repaint();
    }
    const int gdiObjects = gdiObjectCount(calculator.process);
    const int windows = windowCount(calculator.process);
    for (int i = 0; i < 1000; ++i) {
        folder.replaceFile(L"quibcalc.ini", settings[i % 2]);
        calculator.repaint();
    }
    expectNoMessageBox(calculator.process, Millis(100));
    // A few objects the system makes once, when first needed, are no leak; a leak would
    // leave one or more behind at each of the thousand repaints.
    EXPECT_NEAR(gdiObjectCount(calculator.process), gdiObjects, 5);
    EXPECT_EQ(windowCount(calculator.process), windows);
}

// Calculator::repaint returns once the paint is done, also when the calculator's thread is
// slow with a message it takes before the paint, as a busy machine may make it: the first
// slow message holds the thread while the repaint starts, the second comes after the
// repaint's first round trip and before the paint.
TEST_F(ResourcesTest, ARepaintIsDoneWhenRepaintReturns) {
    Calculator calculator(folder);
    calculator.execute();
    calculator.repaint();
    const ThreadHook slow(calculator, kSlowMessageHook);
    for (int run = 0; run < 3; ++run) {
        const FileReadWatch settingsRead(folder.path(L"quibcalc.ini"));
        for (int i = 0; i < 2; ++i) PostMessageW(calculator.form, WM_NULL, kSlowMessageMark, 0);
        calculator.repaint();
        EXPECT_FALSE(GetUpdateRect(calculator.form, nullptr, FALSE)) << run;
        EXPECT_TRUE(settingsRead.fileWasRead()) << run;
    }
}

TEST_F(ResourcesTest, IdleMeansNoProcessorTimeAndNoReads) {
    Calculator calculator(folder);
    calculator.execute();
    calculator.repaint();
    const FileReadWatch settingsRead(folder.path(L"quibcalc.ini"));
    const FileReadWatch flagRead(folder.path(L"images\\0.bmp"));
    const Millis cpuBefore = calculator.process.cpuTime();
    Sleep(3000);
    EXPECT_LT((calculator.process.cpuTime() - cpuBefore).count(), 30);
    EXPECT_FALSE(settingsRead.fileWasRead());
    EXPECT_FALSE(flagRead.fileWasRead());

    // A repaint does read both.
    calculator.repaint();
    EXPECT_TRUE(settingsRead.fileWasRead());
    EXPECT_TRUE(flagRead.fileWasRead());
}

}  // namespace
}  // namespace quib::test
