#include "ui/bevel.h"

namespace quib::ui {

void TBevel::Create(HWND parent) {
    createSystemControl(L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ, 0, {Left, Top, Width, Height}, parent);
}

}  // namespace quib::ui
