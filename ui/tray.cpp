#include "ui/tray.h"

#include <shellapi.h>

#include "ui/dispatch.h"

namespace quib::ui {

namespace {

constexpr wchar_t className[] = L"QuibTrayWindow";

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

TmdTray::~TmdTray() {
    remove();
    if (hwnd) DestroyWindow(hwnd);
}

void TmdTray::Create() {
    registerControlClass(className, windowProc);
    taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
    // A hidden top-level window rather than a message-only one: only top-level windows
    // hear the broadcast that the shell has restarted.
    createControlWindow(className, L"", WS_POPUP, 0, 0, 0, 0, nullptr, this);
    active_ = true;
    notify(NIM_ADD);
}

void TmdTray::remove() {
    if (active_) notify(NIM_DELETE);
    active_ = false;
}

bool TmdTray::notify(DWORD action) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = hwnd;
    data.uID = iconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = callbackMessage;
    data.hIcon = Icon;
    Hint.copy(data.szTip, sizeof data.szTip / sizeof data.szTip[0] - 1);
    return Shell_NotifyIconW(action, &data) != FALSE;
}

LRESULT CALLBACK TmdTray::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto* tray = controlOf<TmdTray>(window, message, lParam)) return tray->handleMessage(window, message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TmdTray::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == callbackMessage) {
        const std::function<void()>* handler = nullptr;
        switch (LOWORD(lParam)) {
        case WM_LBUTTONDOWN: handler = &onLeftDown; break;
        case WM_LBUTTONDBLCLK: handler = &onLeftDoubleClick; break;
        case WM_RBUTTONDOWN: handler = &onRightDown; break;
        }
        if (handler && *handler) runGuarded(*handler);
        return 0;
    }
    if (message == taskbarCreated_ && taskbarCreated_ != 0) {
        if (active_) notify(NIM_ADD);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void TPopupMenu::popupAtCursor(HWND owner) const {
    MenuHandle menu;
    for (size_t i = 0; i < Items.size(); ++i) {
        if (Items[i].Caption == L"-")
            AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuW(menu.get(), MF_STRING, i + 1, Items[i].Caption.c_str());
    }
    POINT cursor;
    GetCursorPos(&cursor);
    SetForegroundWindow(owner);
    const UINT chosen = static_cast<UINT>(TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                                         cursor.x, cursor.y, 0, owner, nullptr));
    // Lets the owner's thread settle after the menu, so the next popup opens and closes normally.
    PostMessageW(owner, WM_NULL, 0, 0);
    if (chosen == 0) return;
    const TMenuItem& item = Items[chosen - 1];
    if (item.onClick) runGuarded(item.onClick);
}

}  // namespace quib::ui
