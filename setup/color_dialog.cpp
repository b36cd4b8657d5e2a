#include "setup/color_dialog.h"

#include <commdlg.h>

namespace quib::setup {

bool TColorDialog::Execute(HWND owner) {
    CHOOSECOLORW choice{};
    choice.lStructSize = sizeof choice;
    choice.hwndOwner = owner;
    choice.rgbResult = ui::colorRef(Color);
    choice.lpCustColors = customColours_.data();
    choice.Flags = CC_RGBINIT | Options;
    if (!ChooseColorW(&choice)) return false;
    Color = static_cast<ui::TColor>(choice.rgbResult);
    return true;
}

// Unused custom-colour slots show white.
std::array<COLORREF, 16> TColorDialog::filledCustomColours() {
    std::array<COLORREF, 16> colours;
    colours.fill(RGB(255, 255, 255));
    return colours;
}

}  // namespace quib::setup
