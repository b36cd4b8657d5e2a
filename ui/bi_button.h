#pragma once
// TBI_Button: a small flat button whose face shows its colour, as a colour swatch.
// A real child window whose window text is its caption. A swatch that acts on a click is a
// tab stop: Space or Enter clicks it while it has the focus; a click of the mouse leaves the
// focus where it is. Its face keeps its colour in high contrast too: the colour is what it
// shows.
#include <windows.h>

#include <functional>
#include <string>

#include "ui/gdi.h"
#include "ui/key_press.h"
#include "ui/mouse_tracking.h"
#include "ui/window.h"

namespace quib::ui {

class TBI_Button : public Window {
public:
    std::wstring Caption;
    int Left = 0;
    int Top = 0;
    int Width = 41;
    int Height = 17;
    TColor Color = clBtnFace;
    // What a screen reader calls a swatch, which has no caption.
    std::wstring AccessibleName;

    // The left button released over the button it was pressed on.
    std::function<void()> onClick;
    // The button took (true) or lost the keyboard focus.
    std::function<void(bool focused)> onFocusChange;

    void Create(HWND parent);

    // A push button named by AccessibleName, else its caption, whose value is its colour as
    // a reader says it ("white, 255 255 255"); "Press" does what a click does.
    bool describe(AccessibleDescription& description) const override;

    // Redraws the face at once when the colour changes, and does nothing otherwise.
    void setColor(TColor colour);

    // Draws the face as it looks now, in client coordinates.
    void paintFace(HDC dc) const;

protected:
    void doDefaultAction() override;
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC dc) override { paintFace(dc); }
    void onDpiChanged() override;

private:
    void click();

    int focusInset_ = 0;  // the focus rectangle's distance from the edge, at the button's scale
    int markWidth_ = 0;   // in high contrast, the frame that shows the focus or a press
    ClickTracker click_;
    KeyPress keys_;
};

}  // namespace quib::ui
