// The installer's windows in high contrast, made here as the program makes them: no copy of
// the screen behind the titles and no gradient behind the buttons; the browse window and the
// copy notice in the system's colours, measured on the screen.
#include <gtest/gtest.h>

#include "installer/browse_window.h"
#include "installer/copy_notice.h"
#include "installer/installer_window.h"
#include "tests/driver/driver.h"
#include "tests/high_contrast/contrast.h"

namespace quib::test {
namespace {

TEST(HighContrastInstaller, EveryCaptionStandsOutOnThePlainSurface) {
    ProgramFolder folder;
    const CurrentDirectory inFolder(folder.path());
    installer::TForm1 form;
    installer::TForm2 browse;
    installer::TForm3 notice;
    form.Create();
    browse.Create(form);
    notice.Create(form.hwnd);
    form.Form2 = &browse;
    form.Form3 = &notice;
    paintAll();

    for (const ui::TLabel3D* label : {&form.Label3D1, &form.Label3D3, &form.Label3D2})
        expectReadable(label->hwnd, 0, narrow(label->Caption));
    for (const ui::TGradBtn* button : {&form.GradBtn1, &form.GradBtn2, &form.GradBtn3})
        expectReadable(button->hwnd, 4, narrow(button->Caption));
    expectReadable(form.PathEdit1.hwnd, 2, "the destination");
    // Where the copy of the screen was, and in the panel, the plain surface.
    EXPECT_EQ(screenPixel({2, GetSystemMetrics(SM_CYSCREEN) / 2}), GetSysColor(COLOR_BTNFACE));
    const RECT panel = clientRect(form.GradientPanel1.hwnd);
    EXPECT_EQ(screenPixel({panel.right - 3, panel.bottom - 3}), GetSysColor(COLOR_BTNFACE));

    form.GradBtn3Click();  // Browse
    paintAll();
    for (const HWND control : {browse.Edit1.hwnd, browse.DriveComboBox1.hwnd, browse.BitBtn1.hwnd, browse.BitBtn2.hwnd})
        expectReadable(control, 3, describeWindow(control));
    const RECT client = clientRect(browse.hwnd);
    EXPECT_EQ(screenPixel({client.right - 3, client.bottom - 3}), GetSysColor(COLOR_BTNFACE));
    browse.BitBtn2Click();

    notice.show();
    paintAll();
    expectReadable(notice.Label1.hwnd, 0, "the copy notice");
    notice.hide();
}

}  // namespace
}  // namespace quib::test
