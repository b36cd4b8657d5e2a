#include "ui/combo_box.h"

namespace quib::ui {

void TComboBox::Create(HWND parent) {
    setFont(FontName, FontHeight, false);
    createSystemControl(L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0,
                        {Left, Top, Width, Height}, parent);
    for (const std::wstring& item : Items) SendMessageW(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

// A combo box's window height includes its open list, whose rows follow the font.
void TComboBox::onDpiChanged() {
    const auto itemHeight = static_cast<int>(SendMessageW(hwnd, CB_GETITEMHEIGHT, 0, 0));
    SetWindowPos(hwnd, nullptr, 0, 0, scaled(Left + Width) - scaled(Left),
                 scaled(Top + Height) - scaled(Top) + VisibleItems * itemHeight + scaled(2),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int TComboBox::itemIndex() const { return static_cast<int>(SendMessageW(hwnd, CB_GETCURSEL, 0, 0)); }

void TComboBox::setItemIndex(int index) { SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0); }

bool TComboBox::selectText(const std::wstring& text) {
    return SendMessageW(hwnd, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str())) !=
           CB_ERR;
}

bool TComboBox::onReflected(UINT message, WPARAM wParam, LPARAM, LRESULT&) {
    if (message != WM_COMMAND || HIWORD(wParam) != CBN_SELCHANGE) return false;
    if (onChange) onChange();
    return true;
}

}  // namespace quib::ui
