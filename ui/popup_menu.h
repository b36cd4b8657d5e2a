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
    // The same at a place on the screen, with the first item selected, for the keyboard.
    // False when the menu closed without a choice.
    bool popupFromKeyboard(HWND owner, POINT at) const;

private:
    bool popup(HWND owner, POINT at, bool firstSelected) const;
};

}  // namespace quib::ui
