#include "ui/label.h"

namespace quib::ui {

void TLabel::Create(HWND parent) {
    setFont(FontName, FontHeight, FontBold);
    createSystemControl(L"STATIC", Caption, WS_CHILD | WS_VISIBLE | SS_LEFT, 0, {Left, Top, Width, Height}, parent);
}

}  // namespace quib::ui
