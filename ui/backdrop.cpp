#include "ui/backdrop.h"

#include <vector>

namespace quib::ui {

namespace {

// Lets source paint its client area into dc at the place it has under control. The
// state of dc is saved around it: a standard control printing itself leaves its own
// clipping in the DC (the EDIT does), which would hide what the control draws next.
void printInto(HWND source, HWND control, HDC dc) {
    POINT origin{0, 0};
    MapWindowPoints(source, control, &origin, 1);
    const int saved = SaveDC(dc);
    OffsetViewportOrgEx(dc, origin.x, origin.y, nullptr);
    SendMessageW(source, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_ERASEBKGND | PRF_CLIENT);
    RestoreDC(dc, saved);
}

}  // namespace

void paintBackdrop(HWND control, HDC dc) {
    HWND parent = GetParent(control);
    if (!parent) return;
    printInto(parent, control, dc);

    RECT own;
    GetWindowRect(control, &own);
    std::vector<HWND> beneath;
    for (HWND sibling = GetWindow(control, GW_HWNDNEXT); sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        RECT theirs, overlap;
        GetWindowRect(sibling, &theirs);
        if (IsWindowVisible(sibling) && IntersectRect(&overlap, &own, &theirs)) beneath.push_back(sibling);
    }
    // Bottom-most first, so that each covers those below it.
    for (auto sibling = beneath.rbegin(); sibling != beneath.rend(); ++sibling) printInto(*sibling, control, dc);
}

}  // namespace quib::ui
