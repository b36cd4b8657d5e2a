#include "ui/panel3d.h"

#include "ui/dispatch.h"

namespace quib::ui {

namespace {
constexpr wchar_t className[] = L"QuibPanel3D";
constexpr int titleIndent = 8;
}  // namespace

TPanel3D::~TPanel3D() {
    if (hwnd) DestroyWindow(hwnd);
}

void TPanel3D::Create(HWND parent) {
    registerControlClass(className, windowProc);
    font_ = makeFont(FontName, FontHeight, FontBold);
    // A control parent: the form's dialog navigation takes Tab into the controls inside.
    CreateWindowExW(WS_EX_CONTROLPARENT, className, Caption.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                    Left, Top, Width, Height, parent, nullptr, GetModuleHandleW(nullptr), this);
}

void TPanel3D::paint(HDC dc) const {
    RECT client;
    GetClientRect(hwnd, &client);
    BufferedPaint buffer(dc, client.right, client.bottom);
    HDC face = buffer.get();
    const Brush background = makeSolidBrush(Color);
    FillRect(face, &client, background.get());

    SelectGuard font(face, font_.get());
    SIZE title{};
    GetTextExtentPoint32W(face, Caption.c_str(), static_cast<int>(Caption.size()), &title);
    // The frame runs through the middle of the title, which is cut out of it.
    RECT frame = client;
    frame.top = title.cy / 2;
    DrawEdge(face, &frame, EDGE_ETCHED, BF_RECT);
    if (!Caption.empty()) {
        RECT titleBox{titleIndent, 0, titleIndent + title.cx + 4, title.cy};
        FillRect(face, &titleBox, background.get());
        SetBkMode(face, TRANSPARENT);
        SetTextColor(face, colorRef(FontColor));
        TextOutW(face, titleIndent + 2, 0, Caption.c_str(), static_cast<int>(Caption.size()));
    }
}

LRESULT CALLBACK TPanel3D::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto* panel = controlOf<TPanel3D>(window, message, lParam))
        return panel->handleMessage(window, message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TPanel3D::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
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
    case WM_SETTEXT:
        Caption = lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"";
        InvalidateRect(window, nullptr, FALSE);
        break;
    // The form handles its controls' notifications, wherever they sit.
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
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
