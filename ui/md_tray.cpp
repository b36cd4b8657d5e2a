#include "ui/md_tray.h"

#include <shellapi.h>
#include <windowsx.h>

#include <utility>

#include "ui/dpi.h"
#include "ui/subclass.h"

namespace quib::ui {

HICON loadNotificationAreaIcon(HINSTANCE instance, const wchar_t* name) {
    // The task bar is drawn at its monitor's scale; without one, the system's scale.
    const int dpi = windowDpi(FindWindowW(L"Shell_TrayWnd", nullptr));
    return static_cast<HICON>(
        LoadImageW(instance, name, IMAGE_ICON, systemMetric(SM_CXSMICON, dpi), systemMetric(SM_CYSMICON, dpi), 0));
}

TmdTray::~TmdTray() {
    remove();
    if (hwnd) removeSubclass(hwnd, ownerProc, reinterpret_cast<UINT_PTR>(this));
}

void TmdTray::Create(HWND owner) {
    hwnd = owner;
    taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
    addSubclass(owner, ownerProc, reinterpret_cast<UINT_PTR>(this), reinterpret_cast<DWORD_PTR>(this));
    active_ = true;
    add();
}

void TmdTray::add() {
    notify(NIM_ADD);
    version4_ = notify(NIM_SETVERSION);
}

void TmdTray::setFocus() { notify(NIM_SETFOCUS); }

void TmdTray::remove() {
    if (active_) notify(NIM_DELETE);
    active_ = false;
}

bool TmdTray::notify(DWORD action) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = hwnd;
    data.uID = iconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
    data.uVersion = NOTIFYICON_VERSION_4;
    data.uCallbackMessage = callbackMessage;
    data.hIcon = Icon;
    Hint.copy(data.szTip, sizeof data.szTip / sizeof data.szTip[0] - 1);
    return Shell_NotifyIconW(action, &data) != FALSE;
}

void TmdTray::onIconEvent(UINT event, POINT at) {
    // clang-format off
    switch (event) {
    case WM_LBUTTONDOWN: if (onLeftDown) onLeftDown(); break;
    case WM_LBUTTONDBLCLK: if (onLeftDoubleClick) onLeftDoubleClick(); break;
    case WM_RBUTTONDOWN:
        rightPressed_ = version4_;
        if (onRightDown) onRightDown();
        break;
    case NIN_KEYSELECT: if (onKeySelect) onKeySelect(); break;
    case WM_CONTEXTMENU:
        if (std::exchange(rightPressed_, false)) break;
        if (onContextMenu) onContextMenu(at);
        break;
    }
    // clang-format on
}

LRESULT CALLBACK TmdTray::ownerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                    DWORD_PTR self) {
    auto* tray = reinterpret_cast<TmdTray*>(self);
    if (message == callbackMessage) {
        // Version 4: the event and the icon in lParam, the icon's place in wParam; before
        // it, the icon in wParam and the event in lParam.
        const UINT icon = tray->version4_ ? HIWORD(lParam) : static_cast<UINT>(wParam);
        if (icon == iconId) {
            const POINT at = tray->version4_ ? POINT{GET_X_LPARAM(wParam), GET_Y_LPARAM(wParam)} : POINT{};
            tray->onIconEvent(LOWORD(lParam), at);
            return 0;
        }
    }
    if (message == tray->taskbarCreated_ && tray->taskbarCreated_ != 0 && tray->active_) tray->add();
    if (message == WM_NCDESTROY) {
        tray->remove();
        removeSubclass(window, ownerProc, id);
        tray->hwnd = nullptr;
    }
    return callNextSubclass(window, message, wParam, lParam);
}

}  // namespace quib::ui
