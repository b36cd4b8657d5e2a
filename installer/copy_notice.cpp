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
    labelFont_ = ui::makeFont(L"Times New Roman", 23, true);
    createWindow(
        {ClassName, ui::Painting::BySystem, CS_HREDRAW | CS_VREDRAW, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))},
        L"Copy", DialogStyle, DialogExStyle, {}, owner);
    ui::centreOnScreen(hwnd, 255, 58);
    Label1 = CreateWindowExW(0, L"STATIC", L"Dateien werden kopiert", WS_CHILD | WS_VISIBLE | SS_LEFT, 8, 8, 235, 25,
                             hwnd, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(Label1, WM_SETFONT, reinterpret_cast<WPARAM>(labelFont_.get()), FALSE);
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
