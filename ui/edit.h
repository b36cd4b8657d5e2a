#pragma once
// TEdit: the system's single-line edit box, as the browse window's read-only path field
// uses it.
#include <windows.h>

#include <string>

#include "ui/window.h"

namespace quib::ui {

class TEdit : public Window {
public:
    int Left = 0, Top = 0, Width = 121, Height = 21;
    bool ReadOnly = false;
    std::wstring FontName = L"MS Sans Serif";
    int FontHeight = 11;

    void Create(HWND parent);

    std::wstring text() const { return windowText(hwnd); }
    void setText(const std::wstring& text) { SetWindowTextW(hwnd, text.c_str()); }
};

}  // namespace quib::ui
