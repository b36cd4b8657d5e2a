/*
 * Builds a small black window with one lime text label and keeps it on screen while other work
 * runs. Create must come first, since show and hide act on the window it makes. Messages reach
 * handleMessage through windowProc, which looks up the form behind the window handle. The form
 * owns the font and brush that the window and label draw with.
 */
#include "installer/unit3.h"

#include "ui/dispatch.h"

namespace quib {

namespace {
constexpr const wchar_t* ClassName = L"TForm3";
constexpr DWORD DialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD DialogExStyle = WS_EX_DLGMODALFRAME;
}  // namespace

// Grows the client size by the frame that the window's own styles call for, so the styles must be
// set beforehand. With a 261 pixel wide result on a 1920 pixel screen, x is (1920 - 261) / 2 =
// 829.
void centreOnScreen(HWND window, int clientWidth, int clientHeight) {
    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(window, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

TForm3::~TForm3() {
    // Runs before the font and brush members are released, so the window and its label never
    // outlive what they draw with.
    if (hwnd) DestroyWindow(hwnd);
}

void TForm3::Create(HWND owner) {
    ui::registerControlClass(ClassName, windowProc);
    labelFont_ = ui::makeFont(L"Times New Roman", 23, true);
    background_ = ui::makeSolidBrush(ui::clBlack);
    // The result is not stored: the lines below rely on hwnd being set during creation, from the
    // this pointer passed here. The zero size is replaced by centreOnScreen.
    CreateWindowExW(DialogExStyle, ClassName, L"Copy", DialogStyle, 0, 0, 0, 0, owner, nullptr,
                    GetModuleHandleW(nullptr), this);
    centreOnScreen(hwnd, 255, 58);
    Label1 = CreateWindowExW(0, L"STATIC", L"Dateien werden kopiert", WS_CHILD | WS_VISIBLE | SS_LEFT, 8, 8, 235, 25,
                             hwnd, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(Label1, WM_SETFONT, reinterpret_cast<WPARAM>(labelFont_.get()), FALSE);
}

void TForm3::show() {
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
}

void TForm3::hide() { ShowWindow(hwnd, SW_HIDE); }

LRESULT CALLBACK TForm3::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto* form = ui::controlOf<TForm3>(window, message, lParam)) return form->handleMessage(window, message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TForm3::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, background_.get());
        return 1;
    }
    case WM_CTLCOLORSTATIC:
        SetTextColor(reinterpret_cast<HDC>(wParam), ui::colorRef(ui::clLime));
        SetBkColor(reinterpret_cast<HDC>(wParam), ui::colorRef(ui::clBlack));
        // Fills the label behind its text; the form keeps ownership of the brush.
        return reinterpret_cast<LRESULT>(background_.get());
    // DefWindowProcW would destroy the window here and leave hwnd stale.
    case WM_CLOSE:  // the notice only informs; it is hidden by the installation
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace quib
