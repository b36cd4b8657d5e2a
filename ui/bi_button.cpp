#include "ui/bi_button.h"

namespace quib::ui {

void TBI_Button::Create(HWND parent) {
    createWindow({L"QuibFlatButton", Painting::Buffered}, Caption, WS_CHILD | WS_VISIBLE, 0, {Left, Top, Width, Height},
                 parent);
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
    const Brush frame = makeSolidBrush(clBtnShadow);
    FrameRect(dc, &face, frame.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colorRef(clWindowText));
    SelectGuard font(dc, GetStockObject(DEFAULT_GUI_FONT));
    DrawTextW(dc, Caption.c_str(), -1, &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

LRESULT TBI_Button::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        if (click_.follow(hwnd, message, lParam) && onClick) onClick();
        return 0;
    }
    return Window::onMessage(message, wParam, lParam);
}

bool TBI_Button::describe(AccessibleDescription& description) const {
    description.role = ROLE_SYSTEM_PUSHBUTTON;
    description.name = AccessibleName.empty() ? withoutAccessKeys(Caption) : AccessibleName;
    if (onClick) description.defaultAction = L"Press";
    if (click_.pressed()) description.state = STATE_SYSTEM_PRESSED;
    return true;
}

void TBI_Button::doDefaultAction() {
    if (onClick) onClick();
}

}  // namespace quib::ui
