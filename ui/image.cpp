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
    InvalidateRect(hwnd, nullptr, FALSE);
}

void TImage::paint(HDC dc) {
    paintBackdrop(hwnd, dc);
    if (!bitmap_) return;
    BITMAP size{};
    GetObjectW(bitmap_.get(), sizeof size, &size);
    MemoryDC source(dc);
    SelectGuard selected(source.get(), bitmap_.get());
    BitBlt(dc, 0, 0, size.bmWidth, size.bmHeight, source.get(), 0, 0, SRCCOPY);
}

}  // namespace quib::ui
