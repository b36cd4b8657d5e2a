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

}  // namespace quib::ui
