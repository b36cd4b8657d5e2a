#include "ui/pos_saver.h"

#include <gtest/gtest.h>

#include "ui/tests/bitmap_test_files.h"
#include "ui/tests/ui_test_fixture.h"

namespace quib::ui {
namespace {

using test::TempFolder;
using test::TestWindow;

RECT boundsOf(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

TEST(PosSaver, WritesTheFourKeysInOrderAndReadsThemBack) {
    TempFolder folder;
    TestWindow form(120, 217);
    SetWindowPos(form.hwnd, nullptr, 529, 132, 103, 217, SWP_NOZORDER | SWP_NOACTIVATE);
    TPosSaver saver;
    saver.IniFile = folder.file(L"pos.ini");
    saver.save(form.hwnd);
    EXPECT_EQ(test::readFile(saver.IniFile), "[TPosSave]\r\nTop=132\r\nLeft=529\r\nWidth=103\r\nHeight=217\r\n");

    SetWindowPos(form.hwnd, nullptr, 10, 20, 30, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    saver.restore(form.hwnd);
    const RECT restored = boundsOf(form.hwnd);
    EXPECT_EQ(restored.left, 529);
    EXPECT_EQ(restored.top, 132);
    EXPECT_EQ(restored.right - restored.left, 103);
    EXPECT_EQ(restored.bottom - restored.top, 217);
}

// Top and Left are pixels on the desktop at every scale; Width and Height are designed
// pixels, so that the file of a run at 96 gives the same window at 144, and back.
TEST(PosSaver, AtAnotherScaleTheSizeIsKeptInDesignedPixels) {
    TempFolder folder;
    TestWindow form(120, 217);
    TPosSaver saver;
    saver.IniFile = folder.file(L"pos.ini");
    test::writeFile(saver.IniFile, "[TPosSave]\r\nTop=132\r\nLeft=529\r\nWidth=103\r\nHeight=217\r\n");
    RECT suggested{0, 0, 180, 326};
    SendMessageW(form.hwnd, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    saver.restore(form.hwnd);
    const RECT restored = boundsOf(form.hwnd);
    EXPECT_EQ(restored.left, 529);
    EXPECT_EQ(restored.top, 132);
    EXPECT_EQ(restored.right - restored.left, 155);
    EXPECT_EQ(restored.bottom - restored.top, 326);

    SetWindowPos(form.hwnd, nullptr, 700, 50, 206, 434, SWP_NOZORDER | SWP_NOACTIVATE);
    saver.save(form.hwnd);
    EXPECT_EQ(test::readFile(saver.IniFile), "[TPosSave]\r\nTop=50\r\nLeft=700\r\nWidth=137\r\nHeight=289\r\n");
}

TEST(PosSaver, KeepsTheCurrentValueWhereTheFileHasNoInteger) {
    struct Case {
        std::string file;
        RECT expected;  // left, top, right, bottom from 10, 20 with size 30 x 40
    };
    const Case cases[] = {
        {"[TPosSave]\r\nTop=0x20\r\nLeft=abc\r\nWidth=0X50\r\n", {10, 32, 90, 72}},
        {"[TPosSave]\r\nLeft=-5\r\nHeight=\r\n", {-5, 20, 25, 60}},
        {"[Other]\r\nTop=1\r\nLeft=2\r\n", {10, 20, 40, 60}},
        {"", {10, 20, 40, 60}},
        // No window has a size of 0 or less, or one larger than the virtual screen.
        {"[TPosSave]\r\nWidth=0\r\nHeight=-2147483648\r\n", {10, 20, 40, 60}},
        {"[TPosSave]\r\nLeft=0\r\nWidth=100000\r\nHeight=-1\r\n", {0, 20, 30, 60}},
    };
    int n = 0;
    for (const Case& c : cases) {
        TempFolder folder;
        // A new name each time: the system may keep a profile file it has read.
        const std::wstring path = folder.file(L"pos" + std::to_wstring(++n) + L".ini");
        if (!c.file.empty()) test::writeFile(path, c.file);
        TestWindow form;
        SetWindowPos(form.hwnd, nullptr, 10, 20, 30, 40, SWP_NOZORDER | SWP_NOACTIVATE);
        TPosSaver saver;
        saver.IniFile = path;
        saver.restore(form.hwnd);
        const RECT restored = boundsOf(form.hwnd);
        EXPECT_EQ(restored.left, c.expected.left) << c.file;
        EXPECT_EQ(restored.top, c.expected.top) << c.file;
        EXPECT_EQ(restored.right, c.expected.right) << c.file;
        EXPECT_EQ(restored.bottom, c.expected.bottom) << c.file;
    }
}

}  // namespace
}  // namespace quib::ui
