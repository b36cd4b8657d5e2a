#include "ui/gradient_panel.h"

#include "ui/dispatch.h"
#include "ui/gradient_fill.h"

namespace quib::ui {

namespace {
constexpr wchar_t panelClassName[] = L"QuibGradientPanel";
}  // namespace

TGradientPanel::~TGradientPanel() {
    if (hwnd) DestroyWindow(hwnd);
}

void TGradientPanel::Create(HWND parent) {
    registerControlClass(panelClassName, windowProc);
    // A control parent: Tab and the arrow keys of the form's dialog navigation reach the
    // controls inside the panel.
    CreateWindowExW(WS_EX_CONTROLPARENT, panelClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                    Left, Top, Width, Height, parent, nullptr, GetModuleHandleW(nullptr), this);
}

void TGradientPanel::paint(HDC dc) const {
    RECT client;
    GetClientRect(hwnd, &client);
    BufferedPaint buffer(dc, client.right, client.bottom);
    fillColorSteps(buffer.get(), client, colorRef(BeginColor), colorRef(EndColor), ColorSteps);
}

LRESULT CALLBACK TGradientPanel::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto* panel = controlOf<TGradientPanel>(window, message, lParam))
        return panel->handleMessage(window, message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TGradientPanel::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PaintDC dc(window);
        paint(dc.get());
        return 0;
    }
    case WM_PRINTCLIENT:
        paint(reinterpret_cast<HDC>(wParam));
        return 0;
    // The form handles its controls' notifications, wherever they sit.
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
        return SendMessageW(GetParent(window), message, wParam, lParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace quib::ui
