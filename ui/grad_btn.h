#pragma once
// TGradBtn: a push button with a face shaded from a highlight colour at the top to a
// shadow colour at the bottom and a caption shaded in the same two colours. It is a tab
// stop and takes the focus; a click, or Space or Enter while it has the focus, presses it.
// A real child window whose window text is the caption.
#include <windows.h>

#include <functional>
#include <string>

#include "ui/dispatch.h"
#include "ui/gdi.h"

namespace quib::ui {

class TGradBtn {
public:
    std::wstring Caption;
    int Left = 0;
    int Top = 0;
    int Width = 75;
    int Height = 25;
    TColor HighlightColor = clWhite;
    TColor ShadowColor = clGray;
    TColor FontColor = clBlack;
    std::wstring FontName = L"MS Sans Serif";
    int FontHeight = 11;
    bool FontBold = false;

    std::function<void()> onClick;

    HWND hwnd = nullptr;

    TGradBtn() = default;
    TGradBtn(const TGradBtn&) = delete;
    TGradBtn& operator=(const TGradBtn&) = delete;
    ~TGradBtn();

    void Create(HWND parent);
    void setCaption(const std::wstring& caption);

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void paint(HDC dc) const;
    void setPushed(bool pushed);
    void click();

    Font font_;
    ClickTracker mouse_;
    bool pushed_ = false;     // drawn pressed in
    bool spaceHeld_ = false;  // Space went down on the button and is not yet up
};

}  // namespace quib::ui
