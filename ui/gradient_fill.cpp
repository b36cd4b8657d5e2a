#include "ui/gradient_fill.h"

#include "ui/high_contrast.h"
#include "ui/subclass.h"
#include "ui/window.h"

namespace quib::ui {

namespace {

int stepBetween(int begin, int end, int step, int steps) {
    return steps > 1 ? begin + (end - begin) * step / (steps - 1) : begin;
}

}  // namespace

void fillColorSteps(HDC dc, const RECT& rect, COLORREF begin, COLORREF end, int steps) {
    const int height = rect.bottom - rect.top;
    // The step of each row: equal bands when there are rows enough, otherwise a step per
    // row; either way the top row shows the begin colour and the bottom row the end colour.
    auto stepOfRow = [&](int row) {
        if (steps < height) return row * steps / height;
        return height > 1 ? row * (steps - 1) / (height - 1) : 0;
    };
    for (int row = 0; row < height;) {
        const int step = stepOfRow(row);
        int bandEnd = row + 1;
        while (bandEnd < height && stepOfRow(bandEnd) == step) ++bandEnd;
        const RECT band{rect.left, rect.top + row, rect.right, rect.top + bandEnd};
        const COLORREF colour = RGB(stepBetween(GetRValue(begin), GetRValue(end), step, steps),
                                    stepBetween(GetGValue(begin), GetGValue(end), step, steps),
                                    stepBetween(GetBValue(begin), GetBValue(end), step, steps));
        const Brush brush(CreateSolidBrush(colour));
        FillRect(dc, &band, brush.get());
        row = bandEnd;
    }
}

TGradientFill::~TGradientFill() {
    if (!parent_) return;
    removeSubclass(parent_, parentProc, reinterpret_cast<UINT_PTR>(this));
    InvalidateRect(parent_, &area_, TRUE);
}

void TGradientFill::Create(HWND parent) {
    parent_ = parent;
    addSubclass(parent_, parentProc, reinterpret_cast<UINT_PTR>(this), reinterpret_cast<DWORD_PTR>(this));
    scaleArea(Window::dpiOf(parent_));
}

void TGradientFill::scaleArea(int dpi) {
    const Place place = scaled(Place{Left, Top, Width, Height}, dpi);
    area_ = {place.left, place.top, place.left + place.width, place.top + place.height};
    InvalidateRect(parent_, &area_, TRUE);
}

LRESULT CALLBACK TGradientFill::parentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                           DWORD_PTR fillData) {
    auto* fill = reinterpret_cast<TGradientFill*>(fillData);
    // clang-format off
    switch (message) {
    case WM_ERASEBKGND: {
        const LRESULT erased = callNextSubclass(window, message, wParam, lParam);
        if (highContrast()) return erased;
        fillColorSteps(reinterpret_cast<HDC>(wParam), fill->area_, colorRef(fill->BeginColor),
                       colorRef(fill->EndColor), fill->ColorSteps);
        return erased;
    }
    case WM_DPICHANGED:
        fill->scaleArea(LOWORD(wParam));
        break;
    case WM_NCDESTROY:
        removeSubclass(window, parentProc, id);
        fill->parent_ = nullptr;
        break;
    }
    // clang-format on
    return callNextSubclass(window, message, wParam, lParam);
}

}  // namespace quib::ui
