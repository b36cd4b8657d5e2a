#pragma once
// The system's modal colour dialog, one object for every colour the window edits: it
// preselects Color and keeps its custom colours for the run.
#include <windows.h>

#include <array>

#include "ui/gdi.h"

namespace quib::setup {

// Options of the dialog.
constexpr DWORD cdFullOpen = CC_FULLOPEN;  // the custom-colour part opened out
constexpr DWORD cdAnyColor = CC_ANYCOLOR;  // every colour, not only solid ones

class TColorDialog {
public:
    ui::TColor Color = ui::clBlack;  // preselected on opening; the confirmed colour afterwards
    DWORD Options = 0;

    // Shows the dialog; true when the user confirmed a colour, which Color then holds.
    bool Execute(HWND owner);

private:
    std::array<COLORREF, 16> customColours_ = filledCustomColours();

    static std::array<COLORREF, 16> filledCustomColours();
};

}  // namespace quib::setup
