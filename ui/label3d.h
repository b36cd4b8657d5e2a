#pragma once
// TLabel3D: a label whose caption casts a shadow: the caption is drawn once in the shadow
// colour, moved right and down by the shadow depth, then in its own colour on top.
// A real child window whose window text is the caption. However it is sized, it is never
// smaller than its caption in the font it is drawn with, a font that stands in for the one
// named included. In high contrast the caption is plain, in the system's colours.

#include <windows.h>

#include <string>

#include "ui/gdi.h"
#include "ui/window.h"

namespace quib::ui {

class TLabel3D : public Window {
public:
    enum class Fit {
        Designed,      // Width and Height as set, or more where the caption needs it
        Caption,       // the caption in the label's font, with the shadow
        CaptionWidth,  // as wide as Caption, as high as Height
    };

    std::wstring Caption;
    int Left = 0;
    int Top = 0;
    int Width = 100;
    int Height = 20;
    std::wstring FontName = L"MS Sans Serif";
    int FontHeight = 11;
    bool FontBold = false;
    TColor FontColor = clWindowText;
    TColor ShadowColor = clBtnShadow;
    int ShadowDepth = 1;  // pixels
    // On: what lies behind the label shows around the caption. Off: the label is filled with Color.
    bool Transparent = false;
    TColor Color = clBtnFace;
    bool WordWrap = false;
    // A label fitted to its caption is measured at the scale it shows at, when it is made
    // and whenever the scale changes: the text of a font does not scale in proportion.
    Fit Size = Fit::Designed;

    void Create(HWND parent);

    // Static text: its caption.
    bool describe(AccessibleDescription& description) const override;
    void setCaption(const std::wstring& caption);

protected:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC dc) override;
    void onDpiChanged() override;

private:
    int shadow_ = 0;  // pixels, at the label's scale
};

}  // namespace quib::ui
