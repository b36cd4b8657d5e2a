// Every label of the programs holds its text at the test's display scale, in the font it is
// drawn with, measured inside the program, where a face that is missing has its stand-in
// (the copy notice's Times New Roman here): on one line in the label's width, or wrapped in
// its height; and each label lies within its window.
#include <gtest/gtest.h>

#include "tests/calculator/calculator.h"
#include "tests/installer/installer_session.h"
#include "tests/scaled/scale.h"
#include "tests/setup/setup_session.h"

namespace quib::test {
namespace {

struct TextExtent {
    int width;          // on one line
    int wrappedHeight;  // wrapped at the label's width
};

TextExtent textExtent(HWND label) {
    const ThreadHook hook(label, kTextExtentHook);
    RemovePropW(label, kTextWidthProperty);
    PostMessageW(label, WM_NULL, kTextExtentMark, 0);
    waitFor([&] { return GetPropW(label, kWrappedHeightProperty) != nullptr; }, "the text measured in the program");
    const auto read = [&](const wchar_t* property) {
        return static_cast<int>(reinterpret_cast<INT_PTR>(GetPropW(label, property))) - 1;
    };
    const TextExtent extent{read(kTextWidthProperty), read(kWrappedHeightProperty)};
    RemovePropW(label, kWrappedHeightProperty);
    return extent;
}

// The labels of our own in a window, and the shown system labels, shown or not yet.
std::vector<HWND> labelsOf(HWND window) {
    std::vector<HWND> labels;
    for (const HWND control : descendants(window)) {
        const std::wstring kind = windowClass(control);
        const bool shown = (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0;
        if (kind == L"QuibLabel3D" || (kind == L"Static" && shown && !systemWindowText(control).empty()))
            labels.push_back(control);
    }
    return labels;
}

void expectLabelsFit(HWND window, std::size_t atLeast) {
    const std::vector<HWND> labels = labelsOf(window);
    EXPECT_GE(labels.size(), atLeast) << describeWindow(window);
    const RECT client = clientRect(window);
    for (const HWND label : labels) {
        SCOPED_TRACE(describeWindow(label) + " at " + std::to_string(testDpi()) + " dots per inch");
        const RECT shown = clientRect(label);
        const TextExtent text = textExtent(label);
        const int width = shown.right - shown.left, height = shown.bottom - shown.top;
        EXPECT_TRUE(text.width <= width || text.wrappedHeight <= height)
            << "text " << text.width << " wide, " << text.wrappedHeight << " high wrapped, in " << width << " x "
            << height;
        const RECT place = windowRect(label);
        EXPECT_GE(place.left, client.left);
        EXPECT_LE(place.right, client.right);
    }
}

TEST(LabelsFit, InSetup) {
    SetupSession setup(settingsText({}));
    setup.waitForWindow();
    expectLabelsFit(setup.form, 7);
}

TEST(LabelsFit, InTheInfoWindow) {
    ProgramFolder folder;
    Calculator calculator(folder);
    calculator.chooseFromMenu(MenuItem::About);
    expectLabelsFit(waitForTopLevel(calculator.process, WindowMatch(L"TForm2", L"Info", true)), 2);
}

class LabelsFitInstaller : public Installer {};

// The copy notice shows only while the files are copied; its label is measured hidden.
TEST_F(LabelsFitInstaller, InTheInstallerWindowAndTheCopyNotice) {
    start();
    // Its titles, 80 pixels high as designed, grow with the scale; a small screen does not.
    const RECT title = windowRect(waitForChild(form, WindowMatch(L"QuibLabel3D", L"QuibCalculator")));
    if (title.right - title.left > GetSystemMetrics(SM_CXSCREEN))
        GTEST_SKIP() << "the title is " << title.right - title.left << " pixels wide, the screen "
                     << GetSystemMetrics(SM_CXSCREEN);
    expectLabelsFit(form, 3);
    expectLabelsFit(waitForTopLevel(*installer, WindowMatch(L"TForm3", L"Copy")), 1);
}

}  // namespace
}  // namespace quib::test
