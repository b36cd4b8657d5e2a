#include "ui/list_box.h"

#include "ui/key_press.h"

namespace quib::ui {

void TListBox::Create(HWND parent) {
    setFont(FontName, FontHeight, false);
    createSystemControl(L"LISTBOX", L"",
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                        0, {Left, Top, Width, Height}, parent);
}

void TListBox::setRows(const std::vector<std::wstring>& rows, int selected) {
    SendMessageW(hwnd, WM_SETREDRAW, FALSE, 0);
    SendMessageW(hwnd, LB_RESETCONTENT, 0, 0);
    for (const std::wstring& row : rows) SendMessageW(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    SendMessageW(hwnd, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    SendMessageW(hwnd, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hwnd, nullptr, TRUE);
}

int TListBox::itemIndex() const { return static_cast<int>(SendMessageW(hwnd, LB_GETCURSEL, 0, 0)); }

bool TListBox::onReflected(UINT message, WPARAM wParam, LPARAM, LRESULT&) {
    if (message != WM_COMMAND) return false;
    // clang-format off
    switch (HIWORD(wParam)) {
    case LBN_DBLCLK: if (onDoubleClick) onDoubleClick(); return true;
    case LBN_SELCHANGE: if (onSelectionChange) onSelectionChange(); return true;
    }
    // clang-format on
    return false;
}

LRESULT TListBox::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // clang-format off
    switch (message) {
    case WM_GETDLGCODE:
        return defaultProcessing(message, wParam, lParam) | (onEnter ? enterDialogCode(lParam) : 0);
    case WM_KEYDOWN:
    case WM_CHAR:
        if (onEnter && followEnter(message, wParam, onEnter)) return 0;
        break;
    }
    // clang-format on
    return Window::onMessage(message, wParam, lParam);
}

}  // namespace quib::ui
