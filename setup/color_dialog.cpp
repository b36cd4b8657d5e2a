#include "setup/color_dialog.h"

#include <commdlg.h>

#include "ui/dispatch.h"
#include "ui/system_library.h"

namespace quib::setup {

namespace {

using ChooseColorFunction = BOOL(WINAPI*)(CHOOSECOLORW*);

// The system's common dialogs, loaded from the system folder when the first colour is
// chosen: the DLL, and those it loads in turn, come from there only, never from the
// program's folder. Null when they cannot be had.
ChooseColorFunction chooseColor() {
    static const ChooseColorFunction function = [] {
        const HMODULE library = ui::loadSystemLibrary(L"comdlg32.dll");
        return library ? reinterpret_cast<ChooseColorFunction>(
                             reinterpret_cast<void (*)()>(GetProcAddress(library, "ChooseColorW")))
                       : nullptr;
    }();
    return function;
}

}  // namespace

bool TColorDialog::Execute(HWND owner) {
    const ChooseColorFunction choose = chooseColor();
    if (!choose) return false;
    CHOOSECOLORW choice{};
    choice.lStructSize = sizeof choice;
    choice.hwndOwner = owner;
    choice.rgbResult = ui::colorRef(Color);
    choice.lpCustColors = customColours_.data();
    choice.Flags = CC_RGBINIT | Options;
    const ui::SystemModalLoop modal;
    if (!choose(&choice)) return false;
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
