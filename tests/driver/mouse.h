#pragma once
// Mouse input, two ways. Posted mouse messages reach a child window wherever
// it lies, beyond the screen edge too, and act on that window alone. Real mouse
// input through SendInput goes where the pointer is, as a user's mouse does:
// needed for the tray, for popup menus and for dragging.
#include <windows.h>

#include <optional>

namespace quib::test {

enum class MouseButton { Left, Right, Middle };

// Points of posted messages are in the window's client coordinates; by default its centre.
void postMouseDown(HWND window, MouseButton button, std::optional<POINT> at = std::nullopt);
void postMouseUp(HWND window, MouseButton button, std::optional<POINT> at = std::nullopt);
void postClick(HWND window, MouseButton button = MouseButton::Left, std::optional<POINT> at = std::nullopt);
// Two clicks; the second press arrives as a double click if the window's class takes them.
void postDoubleClick(HWND window, MouseButton button = MouseButton::Left, std::optional<POINT> at = std::nullopt);

// Real mouse input at screen coordinates. A click (or a press) that follows
// one of the same button waits out the double-click time first, so that it
// stays a click of its own; a double click presses twice within it.
void moveMouseTo(POINT screenPoint);
void mouseDownAt(POINT screenPoint, MouseButton button = MouseButton::Left);
void mouseUpAt(POINT screenPoint, MouseButton button = MouseButton::Left);
void clickAt(POINT screenPoint, MouseButton button = MouseButton::Left);
void doubleClickAt(POINT screenPoint, MouseButton button = MouseButton::Left);

}  // namespace quib::test
