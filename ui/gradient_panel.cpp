#include "ui/gradient_panel.h"

#include "ui/gradient_fill.h"
#include "ui/high_contrast.h"

namespace quib::ui {

void TGradientPanel::Create(HWND parent) {
    forwardNotificationsToParent();
    // A control parent: Tab and the arrow keys of the form's dialog navigation reach the
    // controls inside the panel.
    createWindow({L"QuibGradientPanel", Painting::Buffered}, L"",
                 WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT,
                 {Left, Top, Width, Height}, parent);
}

void TGradientPanel::paint(HDC dc) {
    RECT client;
    GetClientRect(hwnd, &client);
    if (highContrast()) {
        const Brush surface = makeSolidBrush(schemeSurface.face);
        FillRect(dc, &client, surface.get());
        return;
    }
    fillColorSteps(dc, client, colorRef(BeginColor), colorRef(EndColor), ColorSteps);
}

bool TGradientPanel::describe(AccessibleDescription& description) const {
    description.role = ROLE_SYSTEM_PANE;
    description.name = AccessibleName;
    description.state = STATE_SYSTEM_READONLY;
    return true;
}

}  // namespace quib::ui
