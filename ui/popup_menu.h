#pragma once
// TPopupMenu: the menu the tray icon opens, at the mouse position.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace quib::ui {

struct TMenuItem {
    std::wstring Caption;  // "-" is a separator
    std::function<void()> onClick;
};

class TPopupMenu {
public:
    std::vector<TMenuItem> Items;

    // Opens the menu at the mouse position, owned by owner, which becomes the foreground
    // window first so the menu closes when the user clicks elsewhere. Runs the chosen
    // item's handler.
    void popupAtCursor(HWND owner) const;
};

}  // namespace quib::ui
