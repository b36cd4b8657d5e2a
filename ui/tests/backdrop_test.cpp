/*
 * Stacks see-through controls on one form, lets them settle, and then repaints the whole stack 300
 * times to see that the number of live GDI objects stays the same. An object left behind by any
 * paint would add up over the rounds. The label and button inside the panel need its window as
 * parent, so the panel is created before them.
 */
#include "ui/backdrop.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ui/gif_image.h"
#include "ui/capture.h"
#include "ui/grad_btn.h"
#include "ui/gradient_fill.h"
#include "ui/gradient_panel.h"
#include "ui/label3d.h"
#include "ui/panel3d.h"
#include "ui/tests/gif_image_files.h"
#include "ui/tests/ui_test_fixture.h"

namespace quib::ui {
namespace {

// The installer's layering, all see-through controls over a screen copy, repainted far
// more often than a run of the programs would.
TEST(BackdropTest, RepaintingSeeThroughControlsLeavesNoGdiObjectsBehind) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("quib_backdrop_" + std::to_string(GetCurrentProcessId()) + ".gif");
    // Short delays and endless looping keep the picture animating, so its frame changes are part
    // of what is measured.
    test::GifPicture gif = test::threeFrames({2, 2, 2}, 0);
    gif.transparentIndex = 1;
    test::writeGif(file, gif);

    {  // the picture holds its file open while it lives
        test::TestForm& form = test::testForm(RGB(0, 0, 0), 40, 40, 420, 300);
        TGradientFill fill;
        fill.Height = 300;
        fill.Create(form.hwnd);
        TCapture capture;
        capture.Width = 420;
        capture.Height = 300;
        capture.Create(form.hwnd);
        TGradientPanel panel;
        panel.Top = 150;
        panel.Width = 420;
        panel.Height = 113;
        panel.Create(form.hwnd);
        TLabel3D title;
        title.Caption = L"Setup";
        title.Width = 200;
        title.Height = 60;
        title.FontHeight = 40;
        title.Transparent = true;
        title.Create(form.hwnd);
        TGIFImage picture;
        picture.Left = 300;
        picture.Width = 98;
        picture.Height = 89;
        picture.FileName = file.wstring();
        picture.Transparent = true;
        picture.Create(form.hwnd);
        TLabel3D inPanel;
        inPanel.Caption = L"Destination Directory:";
        inPanel.Width = 220;
        inPanel.Top = 36;
        inPanel.Transparent = true;
        inPanel.Create(panel.hwnd);
        TGradBtn button;
        button.Caption = L"OK";
        button.Top = 81;
        button.Create(panel.hwnd);
        TPanel3D group;
        group.Caption = L"Colors";
        group.Left = 220;
        group.Top = 60;
        group.Create(form.hwnd);
        capture.CaptureScreen();
        // Gives the first paints time to happen before the count is taken, so that objects made
        // once and kept are in the baseline.
        test::pumpMessagesFor(50);

        const int before = liveGdiObjects();
        for (int i = 0; i < 300; ++i) {
            // RDW_UPDATENOW paints before the call returns; without it the 300 invalidations could
            // merge into a few paints. RDW_ALLCHILDREN takes in the nested controls too.
            RedrawWindow(form.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            test::pumpMessagesFor(0);
        }
        EXPECT_EQ(liveGdiObjects(), before);
        // Confirms that the animation was still running at the end of the rounds.
        EXPECT_TRUE(picture.isAnimating());
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace quib::ui
