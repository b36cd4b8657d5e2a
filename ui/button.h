#pragma once
// TButton: the system's push button, as setup's OK and Cancel (TButton3D) and the browse
// window's OK and Cancel use it. A click, or Space on the focused button, comes to onClick,
// and a change of its focus to onFocusChange, reflected by its parent.
#include <windows.h>

#include <functional>
#include <string>

#include "ui/window.h"

namespace quib::ui {

class TButton : public Window {
public:
    int Left = 0, Top = 0, Width = 75, Height = 25;
    std::wstring Caption;
    int Id = 0;            // the command id it sends, IDOK or IDCANCEL for the dialog manager
    bool Default = false;  // drawn as the default button
    std::wstring FontName = L"MS Sans Serif";
    int FontHeight = 11;

    std::function<void()> onClick;
    // The button took (true) or lost the keyboard focus.
    std::function<void(bool focused)> onFocusChange;

    // Drawn as the default button, the one Enter presses, or not. The window decides it: the
    // dialog manager, which takes the frame off a button as the focus moves past it, does not.
    void setDefault(bool isDefault);

    void Create(HWND parent);

protected:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool onReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

}  // namespace quib::ui
