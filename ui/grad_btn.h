#pragma once
// TGradBtn: a push button with a face shaded from a highlight colour at the top to a
// shadow colour at the bottom and a caption shaded in the same two colours. It is a tab
// stop and takes the focus; a click, or Space or Enter while it has the focus, presses it.
// A real child window whose window text is the caption. In high contrast the face is the
// system's button face and the caption plain.
#include <windows.h>

#include <functional>
#include <string>

#include "ui/gdi.h"
#include "ui/mouse_tracking.h"
#include "ui/window.h"

namespace quib::ui {

class TGradBtn : public Window {
public:
    std::wstring Caption;
    int Left = 0;
    int Top = 0;
    int Width = 75;
    int Height = 25;
    TColor HighlightColor = clWhite;
    TColor ShadowColor = clGray;
    TColor FontColor = clBlack;
    std::wstring FontName = L"MS Sans Serif";
    int FontHeight = 11;
    bool FontBold = false;

    std::function<void()> onClick;

    void Create(HWND parent);

    // A push button named by its caption, a tab stop; "Press" does what a click does.
    bool describe(AccessibleDescription& description) const override;
    void setCaption(const std::wstring& caption);

protected:
    void doDefaultAction() override;
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC dc) override;
    void onDpiChanged() override;

private:
    void setPushed(bool pushed);
    void click();

    // Pixels at the button's scale: how far the caption's shading and a press move it,
    // and the focus frame's distance from the edge.
    int shift_ = 0;
    int focusInset_ = 0;
    ClickTracker mouse_;
    bool pushed_ = false;     // drawn pressed in
    bool spaceHeld_ = false;  // Space went down on the button and is not yet up
};

}  // namespace quib::ui
