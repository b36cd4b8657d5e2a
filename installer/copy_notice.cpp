// Unit Unit3: the copy notice.
#include "installer/copy_notice.h"

#include "ui/dispatch.h"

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
}

void TForm3::show() {
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
}

void TForm3::hide() { ShowWindow(hwnd, SW_HIDE); }

LRESULT TForm3::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // clang-format off
    switch (message) {
    case WM_CTLCOLORSTATIC:
        SetTextColor(reinterpret_cast<HDC>(wParam), ui::colorRef(ui::clLime));
        SetBkColor(reinterpret_cast<HDC>(wParam), ui::colorRef(ui::clBlack));
        return reinterpret_cast<LRESULT>(GetStockObject(BLACK_BRUSH));
    case WM_CLOSE:  // the notice only informs; it is hidden by the installation
        return 0;
    }
    // clang-format on
    return Window::onMessage(message, wParam, lParam);
}

}  // namespace quib::installer
