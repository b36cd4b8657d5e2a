#pragma once
// TBI_Button: a small flat button whose face shows its colour, as a colour swatch.
// A real child window whose window text is its caption; it never takes the keyboard focus.
#include <windows.h>

#include <functional>
#include <string>

#include "ui/gdi.h"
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

    void Create(HWND parent);

    // A push button named by AccessibleName, else its caption; "Press" does what a click does.
    bool describe(AccessibleDescription& description) const override;

    // Redraws the face at once when the colour changes, and does nothing otherwise.
    void setColor(TColor colour);

    // Draws the face as it looks now, in client coordinates.
    void paintFace(HDC dc) const;

protected:
    void doDefaultAction() override;
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC dc) override { paintFace(dc); }

private:
    ClickTracker click_;
};

}  // namespace quib::ui
