#include "ui/edit.h"

namespace quib::ui {

void TEdit::Create(HWND parent) {
    setFont(FontName, FontHeight, false);
    createSystemControl(L"EDIT", L"",
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | (ReadOnly ? ES_READONLY : 0),
                        0, {Left, Top, Width, Height}, parent);
}

}  // namespace quib::ui
