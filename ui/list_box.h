#pragma once
// TListBox: the system's list of text rows, as the browse window's folder list uses it.
// A double click on a row comes to onDoubleClick, and the highlight moved by the user to
// onSelectionChange, reflected by its parent; Enter in the list comes to onEnter.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/window.h"

namespace quib::ui {

class TListBox : public Window {
public:
    int Left = 0, Top = 0, Width = 121, Height = 97;
    int RowHeight = 16;
    std::wstring FontName = L"MS Sans Serif";
    int FontHeight = 11;

    std::function<void()> onDoubleClick;
    std::function<void()> onSelectionChange;
    // When set, the list takes Enter from the dialog manager.
    std::function<void()> onEnter;

    void Create(HWND parent);

    // Replaces every row, without a flicker, and selects one (-1 for none).
    void setRows(const std::vector<std::wstring>& rows, int selected);
    int itemIndex() const;

protected:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool onReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void onDpiChanged() override { SendMessageW(hwnd, LB_SETITEMHEIGHT, 0, scaled(RowHeight)); }
};

}  // namespace quib::ui
