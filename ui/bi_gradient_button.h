#pragma once
// TBI_GradientButton: a button whose face is shaded from a light to a shadow colour, with
// its caption centred. A real child window whose window text is the caption. A button that
// acts on a press or a click is a tab stop: Space presses it while it has the focus, and
// Enter too where the window leaves Enter to it. A click of the mouse leaves the focus
// where it is. In high contrast the face is the system's button face.
#include <windows.h>

#include <functional>
#include <string>

#include "ui/gdi.h"
#include "ui/key_press.h"
#include "ui/mouse_tracking.h"
#include "ui/tooltip.h"
#include "ui/window.h"

namespace quib::ui {

enum class MouseButton { Left, Right, Middle };

class TBI_GradientButton : public Window {
public:
    std::wstring Caption;
    int Left = 0;
    int Top = 0;
    int Width = 25;
    int Height = 25;
    TColor LightColor = clBtnHighlight;
    TColor ShadowColor = clBtnShadow;
    TColor FontColor = clWindowText;
    std::wstring FontName = L"MS Sans Serif";
    int FontHeight = 11;
    bool FontBold = false;
    // Off: light at the left edge, shadow at the right. On: light at the top, shadow at the bottom.
    bool Vertical = false;
    int BevelWidth = 1;
    // A flat button shows its bevel only while the mouse is over it.
    bool Flat = false;
    std::wstring Hint;
    // What a screen reader calls it, where the hint's tooltip does not say it; and its key.
    std::wstring AccessibleName;
    std::wstring Shortcut;
    long AccessibleRole = ROLE_SYSTEM_PUSHBUTTON;
    // Off where Enter has a meaning of its own wherever the focus is (the calculator's =).
    bool EnterPresses = true;

    // Every press of any mouse button; both presses of a double click.
    std::function<void(MouseButton)> onMouseDown;
    // The left button released over the button it was pressed on.
    std::function<void()> onClick;
    // keys are the MK_ flags of WM_MOUSEMOVE; x and y are client coordinates.
    std::function<void(WPARAM keys, int x, int y)> onMouseMove;
    // The button took (true) or lost the keyboard focus.
    std::function<void(bool focused)> onFocusChange;

    void Create(HWND parent);

    // Each redraws the button at once when the value changes, and does nothing otherwise.
    void setCaption(const std::wstring& caption);
    void setLightColor(TColor colour);
    void setShadowColor(TColor colour);
    void setFontColor(TColor colour);
    void setHint(const std::wstring& hint);

    // Draws the face as it looks now, in client coordinates.
    void paintFace(HDC dc) const;

    // A push button named by AccessibleName, else its hint, else its caption, its value
    // AccessibleValue; "Press" does what a left click does.
    bool describe(AccessibleDescription& description) const override;
    // What a screen reader says it holds; empty for nothing.
    std::wstring AccessibleValue;

protected:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC dc) override { paintFace(dc); }
    void doDefaultAction() override;
    void onDpiChanged() override;

private:
    bool bevelFollowsMouse() const { return Flat && BevelWidth > 0; }
    bool acts() const { return onMouseDown || onClick; }
    bool pressed() const { return click_.pressed() || keys_.held(); }
    void redraw();
    void followKeys(UINT message, WPARAM key, LPARAM flags);

    int bevel_ = 0;       // pixels, at the button's scale
    int focusInset_ = 0;  // the focus rectangle's distance from the edge
    Tooltip tooltip_;
    ClickTracker click_;
    HoverTracker hover_;
    KeyPress keys_;
};

}  // namespace quib::ui
