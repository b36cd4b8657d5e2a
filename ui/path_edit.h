#pragma once
// TPathEdit: a real single-line EDIT control that completes typed paths from the file
// system (files and directories) as the shell's auto-completion offers them.
// The parent reflects its EN_CHANGE notifications to it.
#include <windows.h>

#include <functional>
#include <string>

#include "ui/gdi.h"
#include "ui/window.h"

namespace quib::ui {

class TPathEdit : public Window {
public:
    std::wstring Text;  // the text at creation
    int Left = 0;
    int Top = 0;
    int Width = 401;
    int Height = 21;
    std::wstring FontName = L"MS Sans Serif";
    int FontHeight = 11;

    // Every change of the text, typed, completed or set.
    std::function<void()> onChange;

    TPathEdit() = default;
    ~TPathEdit() override;

    void Create(HWND parent);

    std::wstring text() const;
    void setText(const std::wstring& text);

protected:
    bool onReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    bool comEntered_ = false;  // the shell's completion needs COM on this thread
};

}  // namespace quib::ui
