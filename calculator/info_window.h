#pragma once
// TForm2: the info window shown by About. Created hidden at start and kept for the run;
// the calculator window is disabled while it shows.
#include <windows.h>

#include <string>

#include "ui/gif_image.h"
#include "ui/grad_btn.h"
#include "ui/gradient_fill.h"
#include "ui/label3d.h"
#include "ui/window.h"

namespace quib::calculator {

class TForm2 : public ui::Window {
public:
    static constexpr wchar_t Caption[] = L"Info";

    // owner: the calculator window; picture: the animated picture's file.
    TForm2(HWND owner, std::wstring picture);

    void Create();
    // Shows the window centred on the screen and disables the owner; nothing when shown.
    void showInfo();
    // OK, Escape and the close box: hides the window and enables the owner again.
    void GradBtn1Click();

    ui::TGradientFill GradientFill1;
    ui::TGIFImage GIFImage1;
    ui::TLabel3D Label3D1;
    ui::TLabel3D Label3D2;
    ui::TGradBtn GradBtn1;

protected:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    HWND owner_;
    std::wstring picture_;
};

}  // namespace quib::calculator
