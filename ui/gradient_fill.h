#pragma once
// TGradientFill: an area of a window's background shaded from a begin colour at the top
// to an end colour at the bottom in a number of bands.
#include <windows.h>

#include "ui/gdi.h"

namespace quib::ui {

// Fills rect with `steps` colours from `begin` in the top row to `end` in the bottom row,
// in bands of equal height (one row each when the steps outnumber the rows).
void fillColorSteps(HDC dc, const RECT& rect, COLORREF begin, COLORREF end, int steps);

// The fill has no window of its own: it paints its area whenever the parent erases its
// background, so every child control of the parent lies on top of it, and a see-through
// control shows it. Its area is designed, and drawn at the parent's scale. In high contrast
// it is left out: the parent's own background shows.
class TGradientFill {
public:
    int Left = 0;
    int Top = 0;
    int Width = 100;
    int Height = 100;
    TColor BeginColor = clBlue;
    TColor EndColor = clBlack;
    int ColorSteps = 255;

    TGradientFill() = default;
    TGradientFill(const TGradientFill&) = delete;
    TGradientFill& operator=(const TGradientFill&) = delete;
    ~TGradientFill();

    // Starts painting on the parent's background.
    void Create(HWND parent);
    HWND parent() const { return parent_; }

private:
    static LRESULT CALLBACK parentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR fill);
    void scaleArea(int dpi);

    HWND parent_ = nullptr;
    RECT area_{};  // at the parent's scale
};

}  // namespace quib::ui
