#pragma once
// TGradientPanel: a child window whose face is shaded from a begin colour at the top to an
// end colour at the bottom in a number of bands (as TGradientFill), and which hosts
// controls and passes their notifications on to its parent, the form.
#include <windows.h>

#include "ui/gdi.h"

namespace quib::ui {

class TGradientPanel {
public:
    int Left = 0;
    int Top = 0;
    int Width = 100;
    int Height = 100;
    TColor BeginColor = clBlue;
    TColor EndColor = clBlack;
    int ColorSteps = 255;

    HWND hwnd = nullptr;

    TGradientPanel() = default;
    TGradientPanel(const TGradientPanel&) = delete;
    TGradientPanel& operator=(const TGradientPanel&) = delete;
    ~TGradientPanel();

    void Create(HWND parent);

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void paint(HDC dc) const;
};

}  // namespace quib::ui
