#include "setup/controls.h"

#include "ui/backdrop.h"
#include "ui/bitmap.h"
#include "ui/dispatch.h"

namespace quib::setup {

namespace {

constexpr wchar_t pictureClass[] = L"QuibPicture";

HWND createStandardControl(const wchar_t* className, const std::wstring& text, DWORD style, int left, int top,
                           int width, int height, HWND parent, HFONT font) {
    HWND control = CreateWindowExW(0, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, left, top, width,
                                   height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (font) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

}  // namespace

void DropDownList::Create(HWND parent) {
    hwnd = createStandardControl(L"COMBOBOX", L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, Left, Top, Width,
                                 Height, parent, Font);
    for (const std::wstring& item : Items)
        SendMessageW(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    // A combo box's window height includes its open list.
    const auto itemHeight = static_cast<int>(SendMessageW(hwnd, CB_GETITEMHEIGHT, 0, 0));
    SetWindowPos(hwnd, nullptr, 0, 0, Width, Height + VisibleItems * itemHeight + 2,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int DropDownList::itemIndex() const { return static_cast<int>(SendMessageW(hwnd, CB_GETCURSEL, 0, 0)); }

void DropDownList::setItemIndex(int index) { SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0); }

void PushButton::Create(HWND parent) {
    hwnd = createStandardControl(L"BUTTON", Caption, WS_TABSTOP | BS_PUSHBUTTON, Left, Top, Width, Height, parent,
                                 Font);
}

void BevelLine::Create(HWND parent) {
    hwnd = createStandardControl(L"STATIC", L"", SS_ETCHEDHORZ, Left, Top, Width, Height, parent, nullptr);
}

Picture::~Picture() {
    if (hwnd) DestroyWindow(hwnd);
}

void Picture::Create(HWND parent) {
    ui::registerControlClass(pictureClass, windowProc);
    ui::createControlWindow(pictureClass, L"", WS_CHILD | WS_VISIBLE, Left, Top, Width, Height, parent, this);
}

void Picture::loadFromFile(const std::wstring& path) {
    bitmap_ = ui::loadBitmapFile(path);
    InvalidateRect(hwnd, nullptr, FALSE);
}

void Picture::paint(HDC dc) const {
    ui::paintBackdrop(hwnd, dc);
    if (!bitmap_) return;
    BITMAP size{};
    GetObjectW(bitmap_.get(), sizeof size, &size);
    ui::MemoryDC source(dc);
    ui::SelectGuard selected(source.get(), bitmap_.get());
    BitBlt(dc, 0, 0, size.bmWidth, size.bmHeight, source.get(), 0, 0, SRCCOPY);
}

LRESULT CALLBACK Picture::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto* picture = ui::controlOf<Picture>(window, message, lParam))
        return picture->handleMessage(window, message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Picture::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        ui::paintBuffered(window, [this](HDC dc) { paint(dc); });
        return 0;
    case WM_PRINTCLIENT:
        paint(reinterpret_cast<HDC>(wParam));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace quib::setup
