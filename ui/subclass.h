#pragma once
// Window subclassing without the common controls library, so that a program that only
// needs to hook a few messages of an EDIT or of its form does not load comctl32 at its
// start. Same contract as the system's subclass helpers: several hooks per window, each
// known by its procedure and id; the newest sees a message first and passes it on with
// callNextSubclass; a hook may be added or removed while messages are being handled,
// and all hooks of a window go with it at WM_NCDESTROY.
#include <windows.h>

namespace quib::ui {

using SubclassProc = LRESULT(CALLBACK*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                        DWORD_PTR data);

// Adds the hook, or gives an existing hook with the same procedure and id the new data.
bool addSubclass(HWND window, SubclassProc proc, UINT_PTR id, DWORD_PTR data);
// Removes the hook; false when the window does not have it.
bool removeSubclass(HWND window, SubclassProc proc, UINT_PTR id);
// From inside a hook: the next older hook, or the window's own procedure. Once the window
// has been destroyed, the default procedure.
LRESULT callNextSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace quib::ui
