#include "ui/window.h"

#include <set>
#include <unordered_map>

#include "ui/dispatch.h"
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

}  // namespace

Window::~Window() {
    if (hwnd) DestroyWindow(hwnd);
}

Window* Window::of(HWND window) {
    const auto& windows = windowsOfThisThread();
    const auto found = windows.find(window);
    return found == windows.end() ? nullptr : found->second;
}

void Window::createWindow(const WindowClass& windowClass, const std::wstring& text, DWORD style, DWORD extendedStyle,
                          const Place& place, HWND parent) {
    registerOnce(windowClass, windowProc);
    painting_ = windowClass.painting;
    CreateWindowExW(extendedStyle, windowClass.name, text.c_str(), style, place.left, place.top, place.width,
                    place.height, parent, nullptr, GetModuleHandleW(nullptr), this);
}

void Window::createSystemControl(const wchar_t* systemClass, const std::wstring& text, DWORD style, DWORD extendedStyle,
                                 const Place& place, HWND parent, int id) {
    const HWND window = CreateWindowExW(
        extendedStyle, systemClass, text.c_str(), style, place.left, place.top, place.width, place.height, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (!window) return;
    systemControl_ = true;
    attach(window);
    addSubclass(window, systemControlProc, 0, reinterpret_cast<DWORD_PTR>(this));
    if (font_) SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
}

void Window::setFont(const std::wstring& face, int pixelHeight, bool bold) {
    font_ = makeFont(face, pixelHeight, bold);
    if (hwnd && systemControl_) SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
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

void centreOnScreen(HWND window, int clientWidth, int clientHeight) {
    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(window, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace quib::ui
