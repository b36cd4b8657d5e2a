#pragma once
// Reading what a window shows: its text, class, place, and the colour of its pixels.
#include <windows.h>

#include <string>

namespace quib::test {

// The text as the window itself answers WM_GETTEXT (for an edit box its
// contents); throws when the window does not answer in time.
std::wstring windowText(HWND window);
// The window text the system keeps for the window, read without asking it.
std::wstring systemWindowText(HWND window);
std::wstring windowClass(HWND window);
// A short description for failure messages: class, text and handle.
std::string describeWindow(HWND window);

// The window's outer rectangle and its client area, both in screen coordinates.
RECT windowRect(HWND window);
RECT clientRect(HWND window);
POINT centreOf(const RECT& rect);
// True when any part of the window lies on the screen.
bool isOnScreen(HWND window);

// Makes `window` the foreground window and waits until it is.
void bringToForeground(HWND window);
// Waits until the window and every control in it have painted themselves.
void waitUntilPainted(HWND window);

// The colour of a screen pixel, and of a point of a window's client area as the
// screen shows it (the point must be on screen and not covered).
COLORREF screenPixel(POINT screenPoint);
COLORREF windowPixel(HWND window, POINT clientPoint);

}  // namespace quib::test
