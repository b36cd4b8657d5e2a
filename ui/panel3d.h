#pragma once
// TPanel3D: a titled panel in the look of a group box that hosts child controls and
// passes their notifications on to its parent, the form. A real child window whose
// window text is the title. In high contrast it takes the system's colours.
#include <windows.h>

#include <string>

#include "ui/gdi.h"
#include "ui/window.h"

namespace quib::ui {

class TPanel3D : public Window {
public:
    std::wstring Caption;
    int Left = 0;
    int Top = 0;
    int Width = 100;
    int Height = 50;
    std::wstring FontName = L"MS Sans Serif";
    int FontHeight = 11;
    bool FontBold = false;
    TColor FontColor = clWindowText;
    TColor Color = clBtnFace;

    void Create(HWND parent);

    // A group of controls, named by its caption.
    bool describe(AccessibleDescription& description) const override;

protected:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC dc) override;
    void onDpiChanged() override;

private:
    // Pixels at the panel's scale: the title's distance from the left edge, and the space
    // on each side of its text.
    int titleIndent_ = 0;
    int titleMargin_ = 0;
};

}  // namespace quib::ui
