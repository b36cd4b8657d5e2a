#pragma once
// TLabel: the system's static text control, as the installer's copy notice shows its text.
// Its parent answers its colour question (WM_CTLCOLORSTATIC).
#include <windows.h>

#include <string>

#include "ui/window.h"

namespace quib::ui {

class TLabel : public Window {
public:
    std::wstring Caption;
    int Left = 0, Top = 0, Width = 100, Height = 20;
    std::wstring FontName = L"MS Sans Serif";
    int FontHeight = 11;
    bool FontBold = false;

    void Create(HWND parent);
};

}  // namespace quib::ui
