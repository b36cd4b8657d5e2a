#pragma once
// TComboBox: the system's drop-down list without free text, as setup's country list
// (TComboBox98) and the installer's drive selector use it. Typing a letter selects the
// next matching entry. Its own selection changes come to onChange, reflected by its parent.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/window.h"

namespace quib::ui {

class TComboBox : public Window {
public:
    int Left = 0, Top = 0, Width = 145, Height = 21;
    std::vector<std::wstring> Items;
    int VisibleItems = 8;  // entries shown when the list is open
    std::wstring FontName = L"MS Sans Serif";
    int FontHeight = 11;

    // The user selected an entry.
    std::function<void()> onChange;

    void Create(HWND parent);

    // The selected position, -1 for none. Setting it raises no change notification.
    int itemIndex() const;
    void setItemIndex(int index);
    // Selects the first entry that begins with text; false when none does.
    bool selectText(const std::wstring& text);
    std::wstring text() const { return windowText(hwnd); }

protected:
    bool onReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void onDpiChanged() override;
};

}  // namespace quib::ui
