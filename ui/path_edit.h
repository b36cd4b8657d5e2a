#pragma once
// TPathEdit: a real single-line EDIT control that completes typed paths from the file
// system (files and directories) as the shell's auto-completion offers them.
// It learns of its text changes through a subclass of its parent.
#include <windows.h>

#include <functional>
#include <string>

#include "ui/gdi.h"

namespace quib::ui {

class TPathEdit {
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

    HWND hwnd = nullptr;

    TPathEdit() = default;
    TPathEdit(const TPathEdit&) = delete;
    TPathEdit& operator=(const TPathEdit&) = delete;
    ~TPathEdit();

    void Create(HWND parent);

    std::wstring text() const;
    void setText(const std::wstring& text);

private:
    static LRESULT CALLBACK parentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR self);
    static LRESULT CALLBACK editProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR self);

    HWND parent_ = nullptr;
    Font font_;
    bool comEntered_ = false;  // the shell's completion needs COM on this thread
};

}  // namespace quib::ui
