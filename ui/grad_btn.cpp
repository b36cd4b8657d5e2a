#include "ui/grad_btn.h"

#include "ui/high_contrast.h"

namespace quib::ui {

void TGradBtn::Create(HWND parent) {
    setFont(FontName, FontHeight, FontBold);
    createWindow({L"QuibGradBtn", Painting::Buffered}, Caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, 0,
                 {Left, Top, Width, Height}, parent);
}

void TGradBtn::onDpiChanged() {
    shift_ = scaled(1);
    focusInset_ = scaled(3);
}

void TGradBtn::setCaption(const std::wstring& caption) {
    Caption = caption;
    if (!hwnd) return;
    SetWindowTextW(hwnd, Caption.c_str());
    InvalidateRect(hwnd, nullptr, FALSE);
}

void TGradBtn::paint(HDC face) {
    RECT client;
    GetClientRect(hwnd, &client);

    const bool contrast = highContrast();
    const bool focused = showsFocus();
    const SchemeColours scheme = schemeButton(pushed_ || focused);
    const COLORREF highlight = colorRef(HighlightColor);
    const COLORREF shadow = colorRef(ShadowColor);
    if (contrast) {
        const Brush fill = makeSolidBrush(scheme.face);
        FillRect(face, &client, fill.get());
    } else {
        fillGradient(face, client, pushed_ ? shadow : highlight, pushed_ ? highlight : shadow, true);
    }
    const Brush frame = makeSolidBrush(contrast ? clBtnText : clBlack);
    FrameRect(face, &client, frame.get());

    // The caption is embossed: highlight above-left, shadow below-right, then the text;
    // pressed, all of it moves down and right by a pixel. In high contrast it is plain.
    RECT text = client;
    if (pushed_) OffsetRect(&text, shift_, shift_);
    SetBkMode(face, TRANSPARENT);
    SelectGuard selected(face, font());
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    const struct {
        int offset;
        COLORREF colour;
    } layers[] = {{-shift_, highlight}, {shift_, shadow}, {0, colorRef(contrast ? scheme.text : FontColor)}};
    for (const auto& layer : layers) {
        if (contrast && layer.offset != 0) continue;
        RECT place = text;
        OffsetRect(&place, layer.offset, layer.offset);
        SetTextColor(face, layer.colour);
        DrawTextW(face, Caption.c_str(), -1, &place, format);
    }

    if (focused) {
        RECT focus = client;
        InflateRect(&focus, -focusInset_, -focusInset_);
        DrawFocusRect(face, &focus);
    }
}

void TGradBtn::setPushed(bool pushed) {
    if (pushed == pushed_) return;
    pushed_ = pushed;
    InvalidateRect(hwnd, nullptr, FALSE);
}

void TGradBtn::click() {
    if (onClick) onClick();
}

LRESULT TGradBtn::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // clang-format off
    switch (message) {
    case WM_SETTEXT:
        Caption = lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"";
        InvalidateRect(hwnd, nullptr, FALSE);
        break;
    case WM_SETFOCUS:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_KILLFOCUS:
        spaceHeld_ = false;
        setPushed(false);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_GETDLGCODE: {
        // Enter on the focused button presses it instead of the dialog's default button.
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) return DLGC_WANTMESSAGE;
        return 0;
    }
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        mouse_.press(hwnd);
        setPushed(true);
        return 0;
    case WM_LBUTTONUP: {
        const bool clicked = mouse_.release(hwnd, lParam);
        setPushed(false);
        if (clicked) click();
        return 0;
    }
    case WM_CAPTURECHANGED:
        mouse_.cancel();
        setPushed(false);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && !spaceHeld_) {
            spaceHeld_ = true;
            setPushed(true);
        } else if (wParam == VK_RETURN) {
            click();
        }
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && spaceHeld_) {
            spaceHeld_ = false;
            setPushed(false);
            click();
        }
        return 0;
    }
    // clang-format on
    return Window::onMessage(message, wParam, lParam);
}

bool TGradBtn::describe(AccessibleDescription& description) const {
    description.role = ROLE_SYSTEM_PUSHBUTTON;
    description.name = withoutAccessKeys(Caption);
    if (onClick) description.defaultAction = L"Press";
    description.state = STATE_SYSTEM_FOCUSABLE | (pushed_ ? STATE_SYSTEM_PRESSED : 0);
    return true;
}

void TGradBtn::doDefaultAction() { click(); }

}  // namespace quib::ui
