#include "ui/image.h"

#include "ui/backdrop.h"
#include "ui/bitmap.h"

namespace quib::ui {

void TImage::Create(HWND parent) {
    createWindow({L"QuibPicture", Painting::Buffered}, L"", WS_CHILD | WS_VISIBLE, 0, {Left, Top, Width, Height},
                 parent);
}

void TImage::loadFromFile(const std::wstring& path) {
    bitmap_ = loadBitmapFile(path);
    scalePicture();
    InvalidateRect(hwnd, nullptr, FALSE);
}

void TImage::onDpiChanged() { scalePicture(); }

void TImage::scalePicture() {
    scaled_.reset();
    if (!bitmap_ || dpi() == designDpi) return;
    BITMAP size{};
    GetObjectW(bitmap_.get(), sizeof size, &size);
    scaled_ = smoothlyScaled(bitmap_.get(), scaled(size.bmWidth), scaled(size.bmHeight));
}

void TImage::paint(HDC dc) {
    paintBackdrop(hwnd, dc);
    const HBITMAP shown = scaled_ ? scaled_.get() : bitmap_.get();
    if (!shown) return;
    BITMAP size{};
    GetObjectW(shown, sizeof size, &size);
    MemoryDC source(dc);
    SelectGuard selected(source.get(), shown);
    BitBlt(dc, 0, 0, size.bmWidth, size.bmHeight, source.get(), 0, 0, SRCCOPY);
}

bool TImage::describe(AccessibleDescription& description) const {
    description.role = ROLE_SYSTEM_GRAPHIC;
    description.name = AccessibleName;
    description.state = STATE_SYSTEM_READONLY;
    return true;
}

}  // namespace quib::ui
