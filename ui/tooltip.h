#pragma once
// Tooltips from hints. A hint holds a short and a long text joined by a bar ("Hide|Hide");
// the tooltip shows the short one.
#include <windows.h>

#include <string>

namespace quib::ui {

// The part of a hint before the first bar, or all of it when it has none.
std::wstring shortHint(const std::wstring& hint);

// The tooltip of one child window. All controls of a top-level window share one tooltip
// window, each as a tool of its own: every tooltip window is a top-level window, and
// making one costs a program's start as much as several controls. The tooltip window is
// made, and the common controls loaded for it, when the mouse first comes over a control
// with a hint: a program's start makes none.
class Tooltip {
public:
    Tooltip() = default;
    Tooltip(const Tooltip&) = delete;
    Tooltip& operator=(const Tooltip&) = delete;
    ~Tooltip();

    // Shows hint's short text over control from now on. Setting the hint it already has
    // does nothing.
    void set(HWND control, const std::wstring& hint);
    // The control calls this for each mouse move over it: the first one over a control
    // with a hint adds its tool, which from then on follows the mouse by itself.
    void mouseMoved(HWND control, WPARAM wParam, LPARAM lParam);

    HWND hwnd = nullptr;  // the shared tooltip window, once the control has a tool in it

private:
    HWND control_ = nullptr;
    std::wstring hint_;
};

}  // namespace quib::ui
