#include "ui/hide_task.h"

namespace quib::ui {

void THideTask::apply(HWND window) {
    const bool visible = IsWindowVisible(window) != FALSE;
    if (visible) ShowWindow(window, SW_HIDE);
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
    SetWindowLongPtrW(window, GWL_EXSTYLE, (style | WS_EX_TOOLWINDOW) & ~static_cast<LONG_PTR>(WS_EX_APPWINDOW));
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (visible) ShowWindow(window, SW_SHOWNA);
}

}  // namespace quib::ui
