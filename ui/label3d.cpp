#include "ui/label3d.h"

#include "ui/backdrop.h"

namespace quib::ui {

void TLabel3D::Create(HWND parent) {
    setFont(FontName, FontHeight, FontBold);
    createWindow({L"QuibLabel3D", Painting::Buffered}, Caption, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0,
                 {Left, Top, Width, Height}, parent);
}

void TLabel3D::onDpiChanged() {
    shadow_ = scaled(ShadowDepth);
    if (Size == Fit::Designed) return;
    const WindowDC screen(nullptr);
    const SelectGuard selected(screen.get(), font());
    SIZE extent{};
    GetTextExtentPoint32W(screen.get(), Caption.c_str(), static_cast<int>(Caption.size()), &extent);
    const int height = Size == Fit::Caption ? extent.cy + shadow_ : scaled(Height);
    SetWindowPos(hwnd, nullptr, 0, 0, extent.cx + shadow_, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TLabel3D::setCaption(const std::wstring& caption) {
    if (hwnd) {
        SetWindowTextW(hwnd, caption.c_str());
    } else {
        Caption = caption;
    }
}

void TLabel3D::paint(HDC dc) {
    RECT client;
    GetClientRect(hwnd, &client);
    if (Transparent) {
        paintBackdrop(hwnd, dc);
    } else {
        const Brush background = makeSolidBrush(Color);
        FillRect(dc, &client, background.get());
    }
    SetBkMode(dc, TRANSPARENT);
    SelectGuard selected(dc, font());
    const UINT format = DT_NOPREFIX | (WordWrap ? DT_WORDBREAK : DT_SINGLELINE);
    RECT shadow = client;
    OffsetRect(&shadow, shadow_, shadow_);
    SetTextColor(dc, colorRef(ShadowColor));
    DrawTextW(dc, Caption.c_str(), -1, &shadow, format);
    RECT text = client;
    SetTextColor(dc, colorRef(FontColor));
    DrawTextW(dc, Caption.c_str(), -1, &text, format);
}

LRESULT TLabel3D::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETTEXT) {
        // Whoever sets the window text sets the caption.
        Caption = lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"";
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    return Window::onMessage(message, wParam, lParam);
}

bool TLabel3D::describe(AccessibleDescription& description) const {
    description.role = ROLE_SYSTEM_STATICTEXT;
    description.name = withoutAccessKeys(Caption);
    description.state = STATE_SYSTEM_READONLY;
    return true;
}

}  // namespace quib::ui
