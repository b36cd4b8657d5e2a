#include "ui/md_tray.h"

#include <shellapi.h>

#include "ui/subclass.h"

namespace quib::ui {

TmdTray::~TmdTray() {
    remove();
    if (hwnd) removeSubclass(hwnd, ownerProc, reinterpret_cast<UINT_PTR>(this));
}

void TmdTray::Create(HWND owner) {
    hwnd = owner;
    taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
    addSubclass(owner, ownerProc, reinterpret_cast<UINT_PTR>(this), reinterpret_cast<DWORD_PTR>(this));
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

LRESULT CALLBACK TmdTray::ownerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                    DWORD_PTR self) {
    auto* tray = reinterpret_cast<TmdTray*>(self);
    if (message == callbackMessage && wParam == iconId) {
        const std::function<void()>* handler = nullptr;
        // clang-format off
        switch (LOWORD(lParam)) {
        case WM_LBUTTONDOWN: handler = &tray->onLeftDown; break;
        case WM_LBUTTONDBLCLK: handler = &tray->onLeftDoubleClick; break;
        case WM_RBUTTONDOWN: handler = &tray->onRightDown; break;
        }
        // clang-format on
        if (handler && *handler) (*handler)();
        return 0;
    }
    if (message == tray->taskbarCreated_ && tray->taskbarCreated_ != 0 && tray->active_) tray->notify(NIM_ADD);
    if (message == WM_NCDESTROY) {
        tray->remove();
        removeSubclass(window, ownerProc, id);
        tray->hwnd = nullptr;
    }
    return callNextSubclass(window, message, wParam, lParam);
}

}  // namespace quib::ui
