#pragma once
// TLabel: the system's static text control, as the installer's copy notice shows its text.
// Its parent answers its colour question (WM_CTLCOLORSTATIC). A label that is not Visible
// still names the system control created right after it: screen readers name an edit, combo
// box or list box after the static text that precedes it among its siblings, shown or not.
#include <windows.h>

#include <string>

#include "ui/alignment.h"
#include "ui/window.h"

namespace quib::ui {

class TLabel : public Window {
public:
    std::wstring Caption;
    int Left = 0, Top = 0, Width = 100, Height = 20;
    std::wstring FontName = L"MS Sans Serif";
    int FontHeight = 11;
    bool FontBold = false;
    Alignment Align = Alignment::Left;
    bool Visible = true;

    void Create(HWND parent);
};

}  // namespace quib::ui
