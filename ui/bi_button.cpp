#include "ui/bi_button.h"

namespace quib::ui {

namespace {
constexpr wchar_t className[] = L"QuibFlatButton";
}  // namespace

TBI_Button::~TBI_Button() {
    if (hwnd) DestroyWindow(hwnd);
}

void TBI_Button::Create(HWND parent) {
    registerControlClass(className, windowProc);
    createControlWindow(className, Caption, WS_CHILD | WS_VISIBLE, Left, Top, Width, Height, parent, this);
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

LRESULT CALLBACK TBI_Button::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto* button = controlOf<TBI_Button>(window, message, lParam))
        return button->handleMessage(window, message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TBI_Button::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        paintBuffered(window, [this](HDC dc) { paintFace(dc); });
        return 0;
    case WM_PRINTCLIENT:
        paintFace(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        click_.press(window);
        return 0;
    case WM_LBUTTONUP:
        if (click_.release(window, lParam) && onClick) runGuarded(onClick);
        return 0;
    case WM_CAPTURECHANGED:
        click_.cancel();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace quib::ui
