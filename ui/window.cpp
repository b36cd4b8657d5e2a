#include "ui/window.h"

#include <set>
#include <unordered_map>
#include <vector>

#include "ui/dispatch.h"
#include "ui/dpi.h"
#include "ui/subclass.h"

namespace quib::ui {

namespace {

// The objects of this thread's windows. A window's messages come to the thread that made
// it, so each thread keeps its own.
std::unordered_map<HWND, Window*>& windowsOfThisThread() {
    thread_local std::unordered_map<HWND, Window*> windows;
    return windows;
}

void registerOnce(const WindowClass& windowClass, WNDPROC windowProc) {
    // A repeated registration fails, but it costs a trip to the window system for every
    // window made, at a program's start too.
    static std::set<std::wstring> registered;
    if (!registered.insert(windowClass.name).second) return;
    WNDCLASSEXW description{};
    description.cbSize = sizeof description;
    description.style = windowClass.style;
    description.lpfnWndProc = windowProc;
    description.hInstance = GetModuleHandleW(nullptr);
    description.hIcon = windowClass.icon;
    description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    description.hbrBackground = windowClass.background;
    description.lpszClassName = windowClass.name;
    RegisterClassExW(&description);
}

bool isReflected(UINT message) {
    switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
        return true;
    }
    return false;
}

bool isNotification(UINT message) {
    return isReflected(message) || message == WM_NOTIFY || message == WM_DRAWITEM || message == WM_MEASUREITEM;
}

BOOL CALLBACK addDescendant(HWND child, LPARAM descendants) {
    reinterpret_cast<std::vector<HWND>*>(descendants)->push_back(child);
    return TRUE;
}

RECT rectOf(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

}  // namespace

Window::~Window() {
    if (hwnd) DestroyWindow(hwnd);
}

Window* Window::of(HWND window) {
    const auto& windows = windowsOfThisThread();
    const auto found = windows.find(window);
    return found == windows.end() ? nullptr : found->second;
}

int Window::dpiOf(HWND window) {
    const Window* ours = of(window);
    return ours && ours->dpi_ ? ours->dpi_ : windowDpi(window);
}

void Window::createWindow(const WindowClass& windowClass, const std::wstring& text, DWORD style, DWORD extendedStyle,
                          const Place& place, HWND parent) {
    registerOnce(windowClass, windowProc);
    painting_ = windowClass.painting;
    takeScale(place, parent, style);
    Place shown = ui::scaled(place, dpi_);
    if (!(style & WS_CHILD)) {
        const SIZE outer = frameAround({shown.width, shown.height}, style, extendedStyle, dpi_);
        shown.width = outer.cx;
        shown.height = outer.cy;
    }
    CreateWindowExW(extendedStyle, windowClass.name, text.c_str(), style, shown.left, shown.top, shown.width,
                    shown.height, parent, nullptr, GetModuleHandleW(nullptr), this);
    if (!hwnd) return;
    // A top-level window may have come on a monitor of another scale than the system's.
    if (const int monitorDpi = windowDpi(hwnd); !(style & WS_CHILD) && monitorDpi != dpi_) {
        RECT rect = rectOf(hwnd);
        rect.right = rect.left + MulDiv(rect.right - rect.left, monitorDpi, dpi_);
        rect.bottom = rect.top + MulDiv(rect.bottom - rect.top, monitorDpi, dpi_);
        changeDpi(monitorDpi, rect);
        return;
    }
    onDpiChanged();
}

void Window::createSystemControl(const wchar_t* systemClass, const std::wstring& text, DWORD style, DWORD extendedStyle,
                                 const Place& place, HWND parent, int id) {
    takeScale(place, parent, style);
    const Place shown = ui::scaled(place, dpi_);
    const HWND window = CreateWindowExW(
        extendedStyle, systemClass, text.c_str(), style, shown.left, shown.top, shown.width, shown.height, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (!window) return;
    systemControl_ = true;
    attach(window);
    addSubclass(window, systemControlProc, 0, reinterpret_cast<DWORD_PTR>(this));
    if (font_) SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    onDpiChanged();
}

// A control draws at its parent's scale; a top-level window starts at the system's.
void Window::takeScale(const Place& place, HWND parent, DWORD style) {
    designed_ = place;
    dpi_ = (style & WS_CHILD) && parent ? dpiOf(parent) : systemDpi();
    makeFont();
}

void Window::setFont(const std::wstring& face, int pixelHeight, bool bold) {
    fontFace_ = face;
    fontHeight_ = pixelHeight;
    fontBold_ = bold;
    if (dpi_) makeFont();
}

// The one place a window's font is made.
void Window::makeFont() {
    if (fontHeight_ == 0) return;
    font_ = ui::makeFont(fontFace_, scaled(fontHeight_), fontBold_);
    if (hwnd && systemControl_) SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
}

void Window::onDpiChanged() {}

// The window at its new place, and every control in it at its designed place and font at
// the new scale; then all of it is drawn anew.
void Window::changeDpi(int dpi, const RECT& place) {
    dpi_ = dpi;
    makeFont();
    SetWindowPos(hwnd, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    std::vector<HWND> descendants;
    EnumChildWindows(hwnd, addDescendant, reinterpret_cast<LPARAM>(&descendants));
    for (const HWND descendant : descendants) {
        if (Window* control = of(descendant)) control->rescaleControl(dpi);
    }
    onDpiChanged();
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void Window::rescaleControl(int dpi) {
    dpi_ = dpi;
    makeFont();
    const Place shown = ui::scaled(designed_, dpi_);
    SetWindowPos(hwnd, nullptr, shown.left, shown.top, shown.width, shown.height, SWP_NOZORDER | SWP_NOACTIVATE);
    onDpiChanged();
}

void Window::centreOnScreen() {
    const RECT rect = rectOf(hwnd);
    SetWindowPos(hwnd, nullptr, (GetSystemMetrics(SM_CXSCREEN) - (rect.right - rect.left)) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - (rect.bottom - rect.top)) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Window::attach(HWND window) {
    hwnd = window;
    windowsOfThisThread()[window] = this;
}

void Window::detach() {
    windowsOfThisThread().erase(hwnd);
    hwnd = nullptr;
}

LRESULT CALLBACK Window::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (self) self->attach(window);
    }
    if (Window* self = of(window)) return self->dispatch(message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK Window::systemControlProc(HWND, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self) {
    return reinterpret_cast<Window*>(self)->dispatch(message, wParam, lParam);
}

LRESULT Window::dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    guarded([&] { result = onMessage(message, wParam, lParam); });
    if (message == WM_NCDESTROY) {
        if (systemControl_) removeSubclass(hwnd, systemControlProc, 0);
        detach();
    }
    return result;
}

LRESULT Window::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ACTIVATE:
        if (!firstFocus_) break;
        moveFocusOnActivation(wParam);
        return 0;
    case WM_PAINT:
    case WM_PRINTCLIENT:
    case WM_ERASEBKGND:
        if (painting_ != Painting::BySystem) return paintMessage(message, wParam);
        break;
    case WM_GETFONT:  // as the system's controls answer it
        if (!systemControl_) return reinterpret_cast<LRESULT>(font_.get());
        break;
    case WM_GETOBJECT:
        if (static_cast<LONG>(lParam) == OBJID_CLIENT) {
            AccessibleDescription description;
            if (describe(description)) {
                if (const LRESULT object = accessibleObjectResult(hwnd, wParam, description)) return object;
            }
        }
        break;
    case accessibleActionMessage:
        doDefaultAction();
        return 0;
    case WM_DPICHANGED:  // a top-level window, with the place the system suggests at its new scale
        changeDpi(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_SYSCOMMAND:     // the move, size and menu loops of the default processing
    case WM_CONTEXTMENU: {  // a system control's own menu
        const SystemModalLoop modal;
        return defaultProcessing(message, wParam, lParam);
    }
    }
    if (isNotification(message)) {
        LRESULT result = 0;
        if (reflectToChild(message, wParam, lParam, result)) return result;
        if (forwardsNotifications_) return SendMessageW(GetParent(hwnd), message, wParam, lParam);
    }
    return defaultProcessing(message, wParam, lParam);
}

LRESULT Window::paintMessage(UINT message, WPARAM wParam) {
    // clang-format off
    switch (message) {
    case WM_PAINT: {
        PaintDC target(hwnd);
        if (painting_ == Painting::Direct) {
            paint(target.get());
        } else {
            RECT client;
            GetClientRect(hwnd, &client);
            BufferedPaint buffer(target.get(), client.right, client.bottom);
            paint(buffer.get());
        }
        return 0;
    }
    case WM_PRINTCLIENT:
        paint(reinterpret_cast<HDC>(wParam));
        return 0;
    }
    // clang-format on
    return 1;  // WM_ERASEBKGND: the paint covers the whole client area
}

void Window::moveFocusOnActivation(WPARAM wParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && IsChild(hwnd, focus)) lastFocus_ = focus;
    } else if (!HIWORD(wParam)) {  // not while minimised
        SetFocus(lastFocus_ && IsChild(hwnd, lastFocus_) ? lastFocus_ : firstFocus_);
    }
}

void Window::paint(HDC) {}

bool Window::describe(AccessibleDescription&) const { return false; }

void Window::doDefaultAction() {}

bool Window::onReflected(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

bool Window::reflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (!isReflected(message) || lParam == 0) return false;
    Window* child = of(reinterpret_cast<HWND>(lParam));
    return child && child != this && GetParent(child->hwnd) == hwnd &&
           child->onReflected(message, wParam, lParam, result);
}

LRESULT Window::defaultProcessing(UINT message, WPARAM wParam, LPARAM lParam) {
    if (systemControl_) return callNextSubclass(hwnd, message, wParam, lParam);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void redrawChanged(HWND control) {
    if (!control) return;
    InvalidateRect(control, nullptr, FALSE);
    if (!DeferredRedraws::active()) UpdateWindow(control);
}

std::wstring windowText(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace quib::ui
