#pragma once
// TGradientFill: a child window filled from a begin colour at the top to an end colour at
// the bottom in a number of bands. TGradientPanel: a panel with that face that hosts
// child controls and passes their notifications on to its own parent, the form.
#include <windows.h>

#include "ui/gdi.h"

namespace quib::ui {

// Fills rect with `steps` colours from `begin` in the top row to `end` in the bottom row,
// in bands of equal height (one row each when the steps outnumber the rows).
void fillColorSteps(HDC dc, const RECT& rect, COLORREF begin, COLORREF end, int steps);

class TGradientFill {
public:
    int Left = 0;
    int Top = 0;
    int Width = 100;
    int Height = 100;
    TColor BeginColor = clBlue;
    TColor EndColor = clBlack;
    int ColorSteps = 255;

    HWND hwnd = nullptr;

    TGradientFill() = default;
    TGradientFill(const TGradientFill&) = delete;
    TGradientFill& operator=(const TGradientFill&) = delete;
    ~TGradientFill();

    void Create(HWND parent);

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void paint(HDC dc) const;
};

class TGradientPanel {
public:
    int Left = 0;
    int Top = 0;
    int Width = 100;
    int Height = 100;
    TColor BeginColor = clBlue;
    TColor EndColor = clBlack;
    int ColorSteps = 255;

    HWND hwnd = nullptr;

    TGradientPanel() = default;
    TGradientPanel(const TGradientPanel&) = delete;
    TGradientPanel& operator=(const TGradientPanel&) = delete;
    ~TGradientPanel();

    void Create(HWND parent);

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void paint(HDC dc) const;
};

}  // namespace quib::ui
