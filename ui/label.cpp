#include "ui/label.h"

namespace quib::ui {

void TLabel::Create(HWND parent) {
    if (!Visible) {
        // Never drawn and never under the mouse: no font, no size.
        createSystemControl(L"STATIC", Caption, WS_CHILD | SS_LEFT, 0, {0, 0, 0, 0}, parent);
        return;
    }
    setFont(FontName, FontHeight, FontBold);
    createSystemControl(L"STATIC", Caption, WS_CHILD | WS_VISIBLE | (Align == Alignment::Right ? SS_RIGHT : SS_LEFT), 0,
                        {Left, Top, Width, Height}, parent);
}

// Measured in the font as made, at the label's scale: the system's static text would wrap a
// caption wider than itself, and the lines below its height would not show.
void TLabel::onDpiChanged() {
    if (!Visible) return;
    const WindowDC screen(nullptr);
    const SelectGuard selected(screen.get(), font());
    SIZE extent{};
    GetTextExtentPoint32W(screen.get(), Caption.c_str(), static_cast<int>(Caption.size()), &extent);
    RECT placed;
    GetClientRect(hwnd, &placed);
    if (extent.cx <= placed.right) return;
    SetWindowPos(hwnd, nullptr, 0, 0, extent.cx, placed.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace quib::ui
