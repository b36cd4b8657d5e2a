#pragma once
// TmdTray: an icon in the notification area of the task bar. The icon reports its mouse events to the top-level window
// it belongs to, whose messages it sees first through a subclass: no window of its own to make at start.
#include <windows.h>

#include <functional>
#include <string>

namespace quib::ui {

class TmdTray {
public:
    HICON Icon = nullptr;
    std::wstring Hint;  // the icon's tooltip

    std::function<void()> onLeftDown;
    std::function<void()> onLeftDoubleClick;
    std::function<void()> onRightDown;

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

    static constexpr UINT iconId = 1;
    static constexpr UINT callbackMessage = WM_APP + 1;

private:
    static LRESULT CALLBACK ownerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR self);
    bool notify(DWORD action);

    UINT taskbarCreated_ = 0;
    bool active_ = false;  // between Create and remove
};

}  // namespace quib::ui
