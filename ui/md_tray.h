#pragma once
// TmdTray: an icon in the notification area of the task bar. The icon reports its mouse events to the top-level window
// it belongs to, whose messages it sees first through a subclass: no window of its own to make at start. It speaks the
// notification area's current protocol (version 4), in which the icon is reached from the keyboard too.
#include <windows.h>

#include <functional>
#include <string>

namespace quib::ui {

// The program's icon resource `name` as a small icon at the scale of the notification area
// (the task bar's monitor), for TmdTray::Icon; it lasts as long as the program.
HICON loadNotificationAreaIcon(HINSTANCE instance, const wchar_t* name);

class TmdTray {
public:
    HICON Icon = nullptr;
    std::wstring Hint;  // the icon's tooltip

    std::function<void()> onLeftDown;
    std::function<void()> onLeftDoubleClick;
    std::function<void()> onRightDown;
    // Enter or Space on the icon.
    std::function<void()> onKeySelect;
    // The menu key or Shift+F10 on the icon; at is the icon's place on the screen.
    std::function<void(POINT at)> onContextMenu;

    HWND hwnd = nullptr;  // the window that receives the icon's messages

    TmdTray() = default;
    TmdTray(const TmdTray&) = delete;
    TmdTray& operator=(const TmdTray&) = delete;
    ~TmdTray();

    // Adds the icon for owner, a top-level window: only those hear that the shell has
    // restarted, and the icon then comes back by itself. It goes with owner.
    void Create(HWND owner);
    // Removes the icon.
    void remove();
    // Hands the keyboard focus back to the icon, as after a menu closed without a choice.
    void setFocus();

    static constexpr UINT iconId = 1;
    static constexpr UINT callbackMessage = WM_APP + 1;

private:
    static LRESULT CALLBACK ownerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR self);
    bool notify(DWORD action);
    void add();
    void onIconEvent(UINT event, POINT at);

    UINT taskbarCreated_ = 0;
    bool active_ = false;    // between Create and remove
    bool version4_ = false;  // the shell took version 4: events come in its layout
    // With version 4 a right click ends in WM_CONTEXTMENU too: the menu is open already.
    bool rightPressed_ = false;
};

}  // namespace quib::ui
