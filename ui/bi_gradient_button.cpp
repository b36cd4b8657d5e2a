#include "ui/bi_gradient_button.h"

#include <windowsx.h>

#include "ui/high_contrast.h"

namespace quib::ui {

void TBI_GradientButton::Create(HWND parent) {
    setFont(FontName, FontHeight, FontBold);
    createWindow({L"QuibGradientButton", Painting::Buffered}, Caption,
                 WS_CHILD | WS_VISIBLE | (acts() ? WS_TABSTOP : 0), 0, {Left, Top, Width, Height}, parent);
    tooltip_.set(hwnd, Hint);
}

void TBI_GradientButton::onDpiChanged() {
    bevel_ = scaled(BevelWidth);
    focusInset_ = bevel_ + scaled(1);
}

void TBI_GradientButton::setCaption(const std::wstring& caption) {
    if (caption == Caption) return;
    Caption = caption;
    if (hwnd) SetWindowTextW(hwnd, Caption.c_str());
    redraw();
}

void TBI_GradientButton::setLightColor(TColor colour) {
    if (colour == LightColor) return;
    LightColor = colour;
    redraw();
}

void TBI_GradientButton::setShadowColor(TColor colour) {
    if (colour == ShadowColor) return;
    ShadowColor = colour;
    redraw();
}

void TBI_GradientButton::setFontColor(TColor colour) {
    if (colour == FontColor) return;
    FontColor = colour;
    redraw();
}

void TBI_GradientButton::setHint(const std::wstring& hint) {
    Hint = hint;
    if (hwnd) tooltip_.set(hwnd, Hint);
}

bool TBI_GradientButton::describe(AccessibleDescription& description) const {
    description.role = AccessibleRole;
    description.name = !AccessibleName.empty() ? AccessibleName : !Hint.empty() ? shortHint(Hint) : Caption;
    description.value = AccessibleValue;
    if (acts()) {
        description.defaultAction = L"Press";
        description.state |= STATE_SYSTEM_FOCUSABLE;
    }
    description.shortcut = Shortcut;
    if (pressed()) description.state |= STATE_SYSTEM_PRESSED;
    return true;
}

// A click: the press, then the release over the button.
void TBI_GradientButton::doDefaultAction() {
    if (onMouseDown) onMouseDown(MouseButton::Left);
    if (onClick) onClick();
}

void TBI_GradientButton::paintFace(HDC dc) const {
    RECT face;
    GetClientRect(hwnd, &face);
    const bool focused = showsFocus();
    TColor text = FontColor;
    if (highContrast()) {
        const SchemeColours scheme = schemeButton(pressed() || focused);
        const Brush fill = makeSolidBrush(scheme.face);
        FillRect(dc, &face, fill.get());
        text = scheme.text;
    } else {
        fillGradient(dc, face, colorRef(LightColor), colorRef(ShadowColor), Vertical);
    }
    if (!bevelFollowsMouse() || hover_.hot()) {
        RECT bevel = face;
        for (int i = 0; i < bevel_; ++i) {
            DrawEdge(dc, &bevel, BDR_RAISEDINNER, BF_RECT);
            InflateRect(&bevel, -1, -1);
        }
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colorRef(text));
    SelectGuard selected(dc, font());
    DrawTextW(dc, Caption.c_str(), -1, &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (focused) {
        RECT ring = face;
        InflateRect(&ring, -focusInset_, -focusInset_);
        DrawFocusRect(dc, &ring);
    }
}

void TBI_GradientButton::redraw() { redrawChanged(hwnd); }

// Space presses as the left mouse button does, and its release clicks; Enter does both.
void TBI_GradientButton::followKeys(UINT message, WPARAM key, LPARAM flags) {
    const KeyPress::Step step = keys_.follow(message, key, flags, EnterPresses);
    if (step == KeyPress::Step::None) return;
    if (highContrast()) redraw();
    if ((step == KeyPress::Step::Press || step == KeyPress::Step::Click) && onMouseDown) onMouseDown(MouseButton::Left);
    if ((step == KeyPress::Step::Release || step == KeyPress::Step::Click) && onClick) onClick();
}

LRESULT TBI_GradientButton::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        click_.press(hwnd);
        if (highContrast()) redraw();
        if (onMouseDown) onMouseDown(MouseButton::Left);
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: {
        const bool clicked = click_.follow(hwnd, message, lParam);
        if (highContrast()) redraw();
        if (clicked && onClick) onClick();
        return 0;
    }
    case WM_GETDLGCODE:
        return KeyPress::dialogCode(lParam, EnterPresses);
    case WM_KEYDOWN:
    case WM_KEYUP:
        followKeys(message, wParam, lParam);
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (message == WM_KILLFOCUS) followKeys(message, wParam, lParam);
        redraw();
        if (onFocusChange) onFocusChange(message == WM_SETFOCUS);
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        if (onMouseDown) onMouseDown(MouseButton::Right);
        return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        if (onMouseDown) onMouseDown(MouseButton::Middle);
        return 0;
    case WM_MOUSEMOVE:
        tooltip_.mouseMoved(hwnd, wParam, lParam);
        if (hover_.enter(hwnd) && bevelFollowsMouse()) redraw();
        if (onMouseMove) onMouseMove(wParam, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_MOUSELEAVE:
        if (hover_.leave() && bevelFollowsMouse()) redraw();
        return 0;
    }
    return Window::onMessage(message, wParam, lParam);
}

}  // namespace quib::ui
