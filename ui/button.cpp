#include "ui/button.h"

namespace quib::ui {

void TButton::Create(HWND parent) {
    setFont(FontName, FontHeight, false);
    createSystemControl(L"BUTTON", Caption,
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | (Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0,
                        {Left, Top, Width, Height}, parent, Id);
}

bool TButton::onReflected(UINT message, WPARAM wParam, LPARAM, LRESULT&) {
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return false;
    if (onClick) onClick();
    return true;
}

}  // namespace quib::ui
