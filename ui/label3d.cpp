#include "ui/label3d.h"

#include "ui/backdrop.h"
#include "ui/dispatch.h"

namespace quib::ui {

namespace {
constexpr wchar_t className[] = L"QuibLabel3D";
}  // namespace

TLabel3D::~TLabel3D() {
    if (hwnd) DestroyWindow(hwnd);
}

void TLabel3D::Create(HWND parent) {
    registerControlClass(className, windowProc);
    font_ = makeFont(FontName, FontHeight, FontBold);
    createControlWindow(className, Caption, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, Left, Top, Width, Height,
                        parent, this);
}

void TLabel3D::setCaption(const std::wstring& caption) {
    if (hwnd) {
        SetWindowTextW(hwnd, caption.c_str());
    } else {
        Caption = caption;
    }
}

void TLabel3D::paint(HDC dc) const {
    RECT client;
    GetClientRect(hwnd, &client);
    BufferedPaint buffer(dc, client.right, client.bottom);
    if (Transparent) {
        paintBackdrop(hwnd, buffer.get());
    } else {
        const Brush background = makeSolidBrush(Color);
        FillRect(buffer.get(), &client, background.get());
    }
    SetBkMode(buffer.get(), TRANSPARENT);
    SelectGuard font(buffer.get(), font_.get());
    const UINT format = DT_NOPREFIX | (WordWrap ? DT_WORDBREAK : DT_SINGLELINE);
    RECT shadow = client;
    OffsetRect(&shadow, ShadowDepth, ShadowDepth);
    SetTextColor(buffer.get(), colorRef(ShadowColor));
    DrawTextW(buffer.get(), Caption.c_str(), -1, &shadow, format);
    RECT text = client;
    SetTextColor(buffer.get(), colorRef(FontColor));
    DrawTextW(buffer.get(), Caption.c_str(), -1, &text, format);
}

LRESULT CALLBACK TLabel3D::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto* label = controlOf<TLabel3D>(window, message, lParam))
        return label->handleMessage(window, message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TLabel3D::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETTEXT:
        // Whoever sets the window text sets the caption.
        Caption = lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"";
        InvalidateRect(window, nullptr, FALSE);
        return DefWindowProcW(window, message, wParam, lParam);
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
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace quib::ui
