#include "ui/label3d.h"

#include <algorithm>

#include "ui/backdrop.h"
#include "ui/high_contrast.h"

namespace quib::ui {

void TLabel3D::Create(HWND parent) {
    setFont(FontName, FontHeight, FontBold);
    createWindow({L"QuibLabel3D", Painting::Buffered}, Caption, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0,
                 {Left, Top, Width, Height}, parent);
}

// Measured in the font as made, at the label's scale: a font that stands in for a missing
// one, or one at another scale, is seldom as wide as the design's.
void TLabel3D::onDpiChanged() {
    shadow_ = scaled(ShadowDepth);
    const WindowDC screen(nullptr);
    const SelectGuard selected(screen.get(), font());
    RECT placed;  // the designed place at the label's scale
    GetClientRect(hwnd, &placed);
    SIZE size{placed.right, placed.bottom};
    if (WordWrap) {
        RECT text{0, 0, size.cx - shadow_, 0};
        DrawTextW(screen.get(), Caption.c_str(), -1, &text, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        size.cy = std::max(size.cy, static_cast<LONG>(text.bottom + shadow_));
    } else {
        SIZE extent{};
        GetTextExtentPoint32W(screen.get(), Caption.c_str(), static_cast<int>(Caption.size()), &extent);
        const SIZE caption{extent.cx + shadow_, extent.cy + shadow_};
        if (Size == Fit::Designed) size = {std::max(size.cx, caption.cx), std::max(size.cy, caption.cy)};
        if (Size == Fit::Caption) size = caption;
        if (Size == Fit::CaptionWidth) size.cx = caption.cx;
    }
    SetWindowPos(hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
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
    const bool contrast = highContrast();
    if (contrast) {
        // No picture behind the text: the surface every window has in high contrast.
        const Brush background = makeSolidBrush(schemeSurface.face);
        FillRect(dc, &client, background.get());
    } else if (Transparent) {
        paintBackdrop(hwnd, dc);
    } else {
        const Brush background = makeSolidBrush(Color);
        FillRect(dc, &client, background.get());
    }
    SetBkMode(dc, TRANSPARENT);
    SelectGuard selected(dc, font());
    const UINT format = DT_NOPREFIX | (WordWrap ? DT_WORDBREAK : DT_SINGLELINE);
    if (!contrast) {
        RECT shadow = client;
        OffsetRect(&shadow, shadow_, shadow_);
        SetTextColor(dc, colorRef(ShadowColor));
        DrawTextW(dc, Caption.c_str(), -1, &shadow, format);
    }
    RECT text = client;
    SetTextColor(dc, colorRef(contrast ? schemeSurface.text : FontColor));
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
