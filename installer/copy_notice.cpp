// Unit Unit3: the copy notice.
#include "installer/copy_notice.h"

#include "ui/dispatch.h"
#include "ui/high_contrast.h"

namespace quib::installer {

namespace {
constexpr const wchar_t* ClassName = L"TForm3";
constexpr DWORD DialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD DialogExStyle = WS_EX_DLGMODALFRAME;
}  // namespace

void TForm3::Create(HWND owner) {
    createWindow(
        {ClassName, ui::Painting::BySystem, CS_HREDRAW | CS_VREDRAW, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))},
        L"Copy", DialogStyle, DialogExStyle, {0, 0, 255, 58}, owner);
    centreOnScreen();
    Label1.Caption = L"Dateien werden kopiert";
    Label1.Left = 8;
    Label1.Top = 8;
    Label1.Width = 235;
    Label1.Height = 25;
    Label1.FontName = L"Times New Roman";
    Label1.FontHeight = 23;
    Label1.FontBold = true;
    Label1.Create(hwnd);
    fitLabel();
}

// A label widened for its caption (in a font standing in for Times New Roman, say) keeps its
// margins: the window grows with it and stays in the middle of the screen.
void TForm3::fitLabel() {
    RECT client, label;
    GetClientRect(hwnd, &client);
    GetWindowRect(Label1.hwnd, &label);
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&label), 2);
    const int needed = label.right + scaled(12);
    if (needed <= client.right) return;
    RECT outer;
    GetWindowRect(hwnd, &outer);
    SetWindowPos(hwnd, nullptr, 0, 0, outer.right - outer.left + needed - client.right, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    centreOnScreen();
}

void TForm3::onDpiChanged() {
    if (Label1.hwnd) fitLabel();
}

void TForm3::show() {
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
}

void TForm3::hide() { ShowWindow(hwnd, SW_HIDE); }

LRESULT TForm3::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // clang-format off
    switch (message) {
    case WM_CTLCOLORSTATIC: {
        const bool contrast = ui::highContrast();
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, ui::colorRef(contrast ? ui::schemeSurface.text : ui::clLime));
        SetBkColor(dc, ui::colorRef(contrast ? ui::schemeSurface.face : ui::clBlack));
        return reinterpret_cast<LRESULT>(contrast ? GetSysColorBrush(COLOR_BTNFACE) : GetStockObject(BLACK_BRUSH));
    }
    case WM_CLOSE:  // the notice only informs; it is hidden by the installation
        return 0;
    }
    // clang-format on
    return Window::onMessage(message, wParam, lParam);
}

}  // namespace quib::installer
