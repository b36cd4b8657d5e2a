#include "ui/bi_button.h"

#include "ui/high_contrast.h"

namespace quib::ui {

void TBI_Button::Create(HWND parent) {
    createWindow({L"QuibFlatButton", Painting::Buffered}, Caption, WS_CHILD | WS_VISIBLE | (onClick ? WS_TABSTOP : 0),
                 0, {Left, Top, Width, Height}, parent);
}

void TBI_Button::onDpiChanged() {
    focusInset_ = scaled(2);
    markWidth_ = scaled(2);
}

void TBI_Button::setColor(TColor colour) {
    if (colour == Color) return;
    Color = colour;
    if (!hwnd) return;
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
}

void TBI_Button::paintFace(HDC dc) const {
    RECT face;
    GetClientRect(hwnd, &face);
    const Brush fill = makeSolidBrush(Color);
    FillRect(dc, &face, fill.get());
    const bool focused = showsFocus();
    if (highContrast()) {
        // The face shows the user's colour: the frame around it is the scheme's.
        const bool marked = focused || click_.pressed() || keys_.held();
        const Brush mark = makeSolidBrush(marked ? clHighlight : clBtnText);
        RECT ring = face;
        for (int i = 0; i < markWidth_; ++i) {
            FrameRect(dc, &ring, mark.get());
            InflateRect(&ring, -1, -1);
        }
    } else {
        const Brush frame = makeSolidBrush(clBtnShadow);
        FrameRect(dc, &face, frame.get());
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colorRef(clWindowText));
    SelectGuard font(dc, GetStockObject(DEFAULT_GUI_FONT));
    DrawTextW(dc, Caption.c_str(), -1, &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (focused) {
        RECT ring = face;
        InflateRect(&ring, -focusInset_, -focusInset_);
        DrawFocusRect(dc, &ring);
    }
}

void TBI_Button::click() {
    if (onClick) onClick();
}

LRESULT TBI_Button::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: {
        const bool clicked = click_.follow(hwnd, message, lParam);
        if (highContrast()) redrawChanged(hwnd);
        if (clicked) click();
        return 0;
    }
    case WM_GETDLGCODE:
        return KeyPress::dialogCode(lParam, true);
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_KILLFOCUS: {
        const KeyPress::Step step = keys_.follow(message, wParam, lParam, true);
        if (step != KeyPress::Step::None || message == WM_KILLFOCUS) redrawChanged(hwnd);
        if (message == WM_KILLFOCUS && onFocusChange) onFocusChange(false);
        if (step == KeyPress::Step::Release || step == KeyPress::Step::Click) click();
        if (message == WM_KILLFOCUS) return 0;
        break;
    }
    case WM_SETFOCUS:
        redrawChanged(hwnd);
        if (onFocusChange) onFocusChange(true);
        return 0;
    }
    return Window::onMessage(message, wParam, lParam);
}

bool TBI_Button::describe(AccessibleDescription& description) const {
    description.role = ROLE_SYSTEM_PUSHBUTTON;
    description.name = AccessibleName.empty() ? withoutAccessKeys(Caption) : AccessibleName;
    description.value = colourForReaders(Color);
    if (onClick) {
        description.defaultAction = L"Press";
        description.state |= STATE_SYSTEM_FOCUSABLE;
    }
    if (click_.pressed() || keys_.held()) description.state |= STATE_SYSTEM_PRESSED;
    return true;
}

void TBI_Button::doDefaultAction() { click(); }

}  // namespace quib::ui
