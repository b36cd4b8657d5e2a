#pragma once
// TGradientPanel: a child window whose face is shaded from a begin colour at the top to an
// end colour at the bottom in a number of bands (as TGradientFill), and which hosts
// controls and passes their notifications on to its parent, the form. In high contrast it is
// the plain surface of the system's colours.
#include <windows.h>

#include "ui/gdi.h"
#include "ui/window.h"

namespace quib::ui {

class TGradientPanel : public Window {
public:
    int Left = 0;
    int Top = 0;
    int Width = 100;
    int Height = 100;
    TColor BeginColor = clBlue;
    TColor EndColor = clBlack;
    int ColorSteps = 255;

    // What a screen reader calls it.
    std::wstring AccessibleName;

    void Create(HWND parent);

    // A shaded panel, named by AccessibleName.
    bool describe(AccessibleDescription& description) const override;

protected:
    void paint(HDC dc) override;
};

}  // namespace quib::ui
