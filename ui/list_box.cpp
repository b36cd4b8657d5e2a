#include "ui/list_box.h"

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
    if (message != WM_COMMAND || HIWORD(wParam) != LBN_DBLCLK) return false;
    if (onDoubleClick) onDoubleClick();
    return true;
}

}  // namespace quib::ui
