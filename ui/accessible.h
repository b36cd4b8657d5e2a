#pragma once
// What a control of our own is to a screen reader (Microsoft Active Accessibility). A
// control says what it is by overriding Window::describe; the window base then answers the
// reader's WM_GETOBJECT for the client area with an object that asks describe afresh at
// every question, so it never goes stale. Objects are made only when a reader asks, and
// the accessibility libraries are loaded then, not at a program's start.
#include <windows.h>

#include <oleacc.h>

#include <string>

#include "ui/gdi.h"

namespace quib::ui {

struct AccessibleDescription {
    long role = ROLE_SYSTEM_CLIENT;
    std::wstring name;
    std::wstring value;          // none when empty
    std::wstring defaultAction;  // none when empty: the control does nothing when asked
    std::wstring shortcut;       // the key that does what the default action does
    // The control's own states (pressed, read only, focusable, ...); the object adds those
    // every window has: unavailable, focused, invisible, off screen.
    long state = 0;
    // A reader announces each change wherever its focus is, when it is idle.
    bool politeLiveRegion = false;
};

// The object for the client area of window, a control of this thread whose describe
// answers, as the result of its WM_GETOBJECT; 0 when the libraries cannot be had.
LRESULT accessibleObjectResult(HWND window, WPARAM wParam, const AccessibleDescription& description);

// Tells readers that the name and value of window's client object changed.
void announceValueChange(HWND window);
// Tells readers once that window's client object shows its value again, the same as before.
void announceSameValue(HWND window);
// Tells readers that the name of window's client object changed.
void announceNameChange(HWND window);

// Posted to a control by its object when a reader asks for its default action: the action
// runs in the control's own message, as a click's does, not inside the reader's call.
constexpr UINT accessibleActionMessage = WM_APP + 0x3A11;

// The caption without its access-key marks ("&OK" is "OK").
std::wstring withoutAccessKeys(const std::wstring& caption);

// A colour as a reader says it, the plain value a system colour stands for now included
// ("white, 255 255 255").
std::wstring colourForReaders(TColor colour);

}  // namespace quib::ui
