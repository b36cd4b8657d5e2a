#include "ui/gdi.h"

#include <atomic>

namespace quib::ui {

namespace {
std::atomic<int> liveCount{0};
}  // namespace

namespace detail {
void countAcquired() { ++liveCount; }
void countReleased() { --liveCount; }
}  // namespace detail

int liveGdiObjects() { return liveCount; }

COLORREF colorRef(TColor colour) {
    if (colour < 0) return GetSysColor(colour & 0xFF);
    return static_cast<COLORREF>(colour) & 0x00FFFFFF;
}

Brush makeSolidBrush(TColor colour) { return Brush(CreateSolidBrush(colorRef(colour))); }

Font makeFont(const std::wstring& face, int pixelHeight, bool bold) {
    LOGFONTW font{};
    font.lfHeight = -pixelHeight;
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
    return Font(CreateFontIndirectW(&font));
}

Bitmap makeCompatibleBitmap(HDC dc, int width, int height) { return Bitmap(CreateCompatibleBitmap(dc, width, height)); }

WindowDC::WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {
    if (dc_) detail::countAcquired();
}

WindowDC::~WindowDC() {
    if (dc_) {
        ReleaseDC(window_, dc_);
        detail::countReleased();
    }
}

MemoryDC::MemoryDC(HDC compatibleWith) : dc_(CreateCompatibleDC(compatibleWith)) {
    if (dc_) detail::countAcquired();
}

MemoryDC::~MemoryDC() {
    if (dc_) {
        DeleteDC(dc_);
        detail::countReleased();
    }
}

PaintDC::PaintDC(HWND window) : window_(window) { BeginPaint(window_, &paint_); }

PaintDC::~PaintDC() { EndPaint(window_, &paint_); }

BufferedPaint::BufferedPaint(HDC target, int width, int height)
    : target_(target),
      width_(width),
      height_(height),
      memory_(target),
      bitmap_(makeCompatibleBitmap(target, width, height)),
      selected_(memory_.get(), bitmap_.get()) {}

BufferedPaint::~BufferedPaint() { BitBlt(target_, 0, 0, width_, height_, memory_.get(), 0, 0, SRCCOPY); }

Bitmap smoothlyScaled(HBITMAP source, int width, int height) {
    BITMAP size{};
    GetObjectW(source, sizeof size, &size);
    const WindowDC screen(nullptr);
    Bitmap copy = makeCompatibleBitmap(screen.get(), width, height);
    const MemoryDC from(screen.get());
    const MemoryDC to(screen.get());
    const SelectGuard fromSelected(from.get(), source);
    const SelectGuard toSelected(to.get(), copy.get());
    SetStretchBltMode(to.get(), HALFTONE);
    SetBrushOrgEx(to.get(), 0, 0, nullptr);  // as HALFTONE requires
    StretchBlt(to.get(), 0, 0, width, height, from.get(), 0, 0, size.bmWidth, size.bmHeight, SRCCOPY);
    return copy;
}

void fillGradient(HDC dc, const RECT& rect, COLORREF from, COLORREF to, bool vertical) {
    auto vertex = [](LONG x, LONG y, COLORREF colour) {
        TRIVERTEX v{};
        v.x = x;
        v.y = y;
        v.Red = static_cast<COLOR16>(GetRValue(colour) << 8);
        v.Green = static_cast<COLOR16>(GetGValue(colour) << 8);
        v.Blue = static_cast<COLOR16>(GetBValue(colour) << 8);
        return v;
    };
    TRIVERTEX corners[2] = {vertex(rect.left, rect.top, from), vertex(rect.right, rect.bottom, to)};
    GRADIENT_RECT mesh{0, 1};
    // gdi32's own entry: msimg32 only forwards to it, and is one library less to load.
    GdiGradientFill(dc, corners, 2, &mesh, 1, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

}  // namespace quib::ui
