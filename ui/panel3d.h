#pragma once
// TPanel3D: a titled panel in the look of a group box that hosts child controls and
// passes their notifications on to its parent, the form. A real child window whose
// window text is the title.
#include <windows.h>

#include <string>

#include "ui/gdi.h"

namespace quib::ui {

class TPanel3D {
public:
    std::wstring Caption;
    int Left = 0;
    int Top = 0;
    int Width = 100;
    int Height = 50;
    std::wstring FontName = L"MS Sans Serif";
    int FontHeight = 11;
    bool FontBold = false;
    TColor FontColor = clWindowText;
    TColor Color = clBtnFace;

    HWND hwnd = nullptr;

    TPanel3D() = default;
    TPanel3D(const TPanel3D&) = delete;
    TPanel3D& operator=(const TPanel3D&) = delete;
    ~TPanel3D();

    void Create(HWND parent);

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void paint(HDC dc) const;

    Font font_;
};

}  // namespace quib::ui
