#include "ui/button.h"

namespace quib::ui {

void TButton::Create(HWND parent) {
    setFont(FontName, FontHeight, false);
    const DWORD notify = onFocusChange ? BS_NOTIFY : 0;
    createSystemControl(L"BUTTON", Caption,
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | notify | (Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0,
                        {Left, Top, Width, Height}, parent, Id);
}

void TButton::setDefault(bool isDefault) {
    Default = isDefault;
    SendMessageW(hwnd, BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

LRESULT TButton::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == BM_SETSTYLE) {
        const WPARAM style =
            (wParam & ~static_cast<WPARAM>(BS_TYPEMASK)) | (Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        return Window::onMessage(message, style, lParam);
    }
    return Window::onMessage(message, wParam, lParam);
}

bool TButton::onReflected(UINT message, WPARAM wParam, LPARAM, LRESULT&) {
    if (message != WM_COMMAND) return false;
    switch (HIWORD(wParam)) {
    case BN_CLICKED:
        if (onClick) onClick();
        return true;
    case BN_SETFOCUS:
    case BN_KILLFOCUS:
        if (onFocusChange) onFocusChange(HIWORD(wParam) == BN_SETFOCUS);
        return true;
    }
    return false;
}

}  // namespace quib::ui
