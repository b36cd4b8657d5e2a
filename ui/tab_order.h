#pragma once
// Tab and Shift+Tab through a window's controls in an order of its own, for a window that
// keeps Enter, Escape and the arrow keys for its own key table and so goes without the
// dialog manager.
#include <windows.h>

#include <vector>

namespace quib::ui {

// Moves the focus from the stop that has it to the next one (the one before, backwards),
// round from the last to the first; from anywhere else to the first (the last, backwards).
void moveFocusAlong(const std::vector<HWND>& stops, bool backwards);

}  // namespace quib::ui
