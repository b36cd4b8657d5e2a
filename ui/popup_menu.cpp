#include "ui/popup_menu.h"

#include "ui/dispatch.h"

namespace quib::ui {

namespace {

class MenuHandle {
public:
    MenuHandle() : menu_(CreatePopupMenu()) {}
    MenuHandle(const MenuHandle&) = delete;
    MenuHandle& operator=(const MenuHandle&) = delete;
    ~MenuHandle() { DestroyMenu(menu_); }
    HMENU get() const { return menu_; }

private:
    HMENU menu_;
};

}  // namespace

void TPopupMenu::popupAtCursor(HWND owner) const {
    POINT cursor;
    GetCursorPos(&cursor);
    popup(owner, cursor, false);
}

bool TPopupMenu::popupFromKeyboard(HWND owner, POINT at) const { return popup(owner, at, true); }

bool TPopupMenu::popup(HWND owner, POINT at, bool firstSelected) const {
    MenuHandle menu;
    for (size_t i = 0; i < Items.size(); ++i) {
        if (Items[i].Caption == L"-")
            AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuW(menu.get(), MF_STRING, i + 1, Items[i].Caption.c_str());
    }
    SetForegroundWindow(owner);
    // The menu's own loop takes this first: a Down arrow selects the first item.
    if (firstSelected) PostMessageW(owner, WM_KEYDOWN, VK_DOWN, 0);
    UINT chosen = 0;
    {
        const SystemModalLoop modal;
        chosen = static_cast<UINT>(
            TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, owner, nullptr));
    }
    // Lets the owner's thread settle after the menu, so the next popup opens and closes normally.
    PostMessageW(owner, WM_NULL, 0, 0);
    if (chosen == 0) return false;
    const TMenuItem& item = Items[chosen - 1];
    if (item.onClick) item.onClick();
    return true;
}

}  // namespace quib::ui
