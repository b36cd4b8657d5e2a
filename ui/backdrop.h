#pragma once
// What shows through a see-through control: its parent's background and face, then
// the sibling windows beneath it, each asked to print itself (WM_PRINT).
#include <windows.h>

namespace quib::ui {

// Paints into dc, set up for the control's client area, what lies behind the control.
void paintBackdrop(HWND control, HDC dc);

}  // namespace quib::ui
