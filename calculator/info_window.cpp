/*
 * Builds a small fixed-size window and runs it like a modal box without a message loop of its own.
 * Create makes the window and its child controls once; showInfo then centres and shows it and
 * disables the owner. The button, Escape and the close box all end in GradBtn1Click, which enables
 * the owner and hides the window, so the same controls serve the next showing.
 */
#include "calculator/info_window.h"

#include "ui/dispatch.h"
#include "ui/gdi.h"
#include "ui/monitors.h"

namespace quib::calculator {

namespace {

using namespace ui;

constexpr wchar_t className[] = L"TForm2";
constexpr int clientWidth = 434, clientHeight = 146;
constexpr DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD extendedStyle = WS_EX_DLGMODALFRAME;

constexpr wchar_t makersNotice[] =
    L"A calculator for the Euro and one national currency, from the Quib Calculator team. "
    L"Free to use and to pass on.";

}  // namespace

TForm2::TForm2(HWND owner, std::wstring picture) : owner_(owner), picture_(std::move(picture)) {}

void TForm2::Create() {
    // A system colour passed as a class brush needs the + 1. WS_CLIPCHILDREN keeps the window's
    // own painting off its controls.
    createWindow({className, Painting::BySystem, 0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)}, Caption,
                 style | WS_CLIPCHILDREN, extendedStyle, {0, 0, clientWidth, clientHeight}, owner_);

    GradientFill1.Left = 0;
    GradientFill1.Top = 0;
    GradientFill1.Width = clientWidth;
    GradientFill1.Height = clientHeight;
    GradientFill1.BeginColor = clBlue;
    GradientFill1.EndColor = clBlack;
    GradientFill1.ColorSteps = 255;
    GradientFill1.Create(hwnd);

    GIFImage1.Left = 0;
    GIFImage1.Top = 0;
    GIFImage1.Width = 109;
    GIFImage1.Height = 102;
    GIFImage1.FileName = picture_;
    GIFImage1.Loop = TGIFImage::LoopMode::PlayOnce;
    GIFImage1.Transparent = true;
    GIFImage1.AccessibleName = L"Quib";
    GIFImage1.Create(hwnd);

    Label3D1.Caption = L"QuibCalculator V1.0";
    Label3D1.Left = 120;
    Label3D1.Top = 8;
    Label3D1.Width = 280;
    Label3D1.Height = 37;
    Label3D1.FontColor = clRed;
    Label3D1.FontBold = true;
    Label3D1.FontHeight = 35;
    Label3D1.Transparent = true;
    Label3D1.ShadowColor = clBlack;
    Label3D1.ShadowDepth = 3;
    Label3D1.Create(hwnd);

    Label3D2.Caption = makersNotice;
    Label3D2.Left = 120;
    Label3D2.Top = 48;
    Label3D2.Width = 305;
    Label3D2.Height = 39;
    Label3D2.FontColor = clRed;
    Label3D2.FontBold = true;
    Label3D2.FontHeight = 11;
    Label3D2.WordWrap = true;
    Label3D2.Transparent = true;
    Label3D2.ShadowColor = clBlack;
    Label3D2.ShadowDepth = 2;
    Label3D2.Create(hwnd);

    // Highlight white, shadow grey, black regular caption: the button's defaults.
    GradBtn1.Caption = L"OK";
    GradBtn1.Left = 187;
    GradBtn1.Top = 110;
    GradBtn1.Width = 75;
    GradBtn1.Height = 25;
    // The handler holds this, so the object must stay at its address once Create has run.
    GradBtn1.onClick = [this] { GradBtn1Click(); };
    GradBtn1.Create(hwnd);
}

void TForm2::showInfo() {
    if (IsWindowVisible(hwnd)) return;
    // Its one pass plays while the window shows, not unseen since the start.
    GIFImage1.play();
    RECT frame;
    GetWindowRect(hwnd, &frame);
    // The frame counts too, so the whole window is centred on the primary screen: 440 wide on a
    // 1920 screen gives left = 740.
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2, top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    const RECT shown = reachableRect({left, top, left + width, top + height});
    SetWindowPos(hwnd, nullptr, shown.left, shown.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(hwnd, SW_SHOW);
    // A disabled owner takes no mouse or keyboard input, which is what makes this window modal.
    EnableWindow(owner_, FALSE);
}

void TForm2::GradBtn1Click() {
    // Enabled before the window hides, so that activation returns to the calculator.
    EnableWindow(owner_, TRUE);
    ShowWindow(hwnd, SW_HIDE);
}

LRESULT TForm2::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // The base handler is skipped here, as default handling would give the focus to the window
    // itself.
    case WM_ACTIVATE:
        // The OK button is the window's only control that takes the focus.
        if (LOWORD(wParam) != WA_INACTIVE) {
            SetFocus(GradBtn1.hwnd);
            return 0;
        }
        break;
    case WM_COMMAND:  // the dialog manager's Escape
        // A control's notification carries its handle in lParam, so zero rules those out.
        if (lParam == 0 && LOWORD(wParam) == IDCANCEL) {
            GradBtn1Click();
            return 0;
        }
        break;
    // Returning 0 keeps the default handling from destroying the window, whose handle the next
    // showInfo needs.
    case WM_CLOSE:
        GradBtn1Click();
        return 0;
    }
    return Window::onMessage(message, wParam, lParam);
}

}  // namespace quib::calculator
