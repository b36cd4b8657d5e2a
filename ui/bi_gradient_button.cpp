#include "ui/bi_gradient_button.h"

#include <windowsx.h>

namespace quib::ui {

namespace {
constexpr wchar_t className[] = L"QuibGradientButton";
}  // namespace

TBI_GradientButton::~TBI_GradientButton() {
    if (hwnd) DestroyWindow(hwnd);
}

void TBI_GradientButton::Create(HWND parent) {
    registerControlClass(className, windowProc);
    font_ = makeFont(FontName, FontHeight, FontBold);
    createControlWindow(className, Caption, WS_CHILD | WS_VISIBLE, Left, Top, Width, Height, parent, this);
    tooltip_.set(hwnd, Hint);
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

void TBI_GradientButton::paintFace(HDC dc) const {
    RECT face;
    GetClientRect(hwnd, &face);
    fillGradient(dc, face, colorRef(LightColor), colorRef(ShadowColor), Vertical);
    if (!bevelFollowsMouse() || hover_.hot()) {
        RECT bevel = face;
        for (int i = 0; i < BevelWidth; ++i) {
            DrawEdge(dc, &bevel, BDR_RAISEDINNER, BF_RECT);
            InflateRect(&bevel, -1, -1);
        }
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colorRef(FontColor));
    SelectGuard font(dc, font_.get());
    DrawTextW(dc, Caption.c_str(), -1, &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void TBI_GradientButton::mouseDown(MouseButton button) {
    if (onMouseDown) runGuarded([&] { onMouseDown(button); });
}

void TBI_GradientButton::redraw() {
    if (!hwnd) return;
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
}

LRESULT CALLBACK TBI_GradientButton::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto* button = controlOf<TBI_GradientButton>(window, message, lParam))
        return button->handleMessage(window, message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TBI_GradientButton::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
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
        mouseDown(MouseButton::Left);
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        mouseDown(MouseButton::Right);
        return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        mouseDown(MouseButton::Middle);
        return 0;
    case WM_LBUTTONUP:
        if (click_.release(window, lParam) && onClick) runGuarded(onClick);
        return 0;
    case WM_CAPTURECHANGED:
        click_.cancel();
        return 0;
    case WM_MOUSEMOVE:
        tooltip_.mouseMoved(window, wParam, lParam);
        if (hover_.enter(window) && bevelFollowsMouse()) redraw();
        if (onMouseMove) runGuarded([&] { onMouseMove(wParam, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); });
        return 0;
    case WM_MOUSELEAVE:
        if (hover_.leave() && bevelFollowsMouse()) redraw();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace quib::ui
