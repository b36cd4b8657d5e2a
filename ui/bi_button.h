#pragma once
// TBI_Button: a small flat button whose face shows its colour, as a colour swatch.
// A real child window whose window text is its caption; it never takes the keyboard focus.
#include <windows.h>

#include <functional>
#include <string>

#include "ui/dispatch.h"
#include "ui/gdi.h"

namespace quib::ui {

class TBI_Button {
public:
    std::wstring Caption;
    int Left = 0;
    int Top = 0;
    int Width = 41;
    int Height = 17;
    TColor Color = clBtnFace;

    // The left button released over the button it was pressed on.
    std::function<void()> onClick;

    HWND hwnd = nullptr;

    TBI_Button() = default;
    TBI_Button(const TBI_Button&) = delete;
    TBI_Button& operator=(const TBI_Button&) = delete;
    ~TBI_Button();

    void Create(HWND parent);

    // Redraws the face at once when the colour changes, and does nothing otherwise.
    void setColor(TColor colour);

    // Draws the face as it looks now, in client coordinates.
    void paintFace(HDC dc) const;

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    ClickTracker click_;
};

}  // namespace quib::ui
