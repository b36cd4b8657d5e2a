#include "tests/driver/pixels.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstring>

#include "tests/driver/text.h"
#include "tests/driver/wait.h"

namespace quib::test {

namespace {

std::uint32_t toRgb(COLORREF colour) {
    return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

// A memory DC with a top-down 32-bit DIB section selected into it.
class DibCanvas {
public:
    DibCanvas(int width, int height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        if (!dc_ || !bitmap_)
            throw DriverError("could not create a bitmap of " + std::to_string(width) + " x " + std::to_string(height));
        previous_ = SelectObject(dc_, bitmap_);
    }
    ~DibCanvas() {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    HDC dc() const { return dc_; }
    std::uint32_t* bits() const {
        GdiFlush();
        return static_cast<std::uint32_t*>(bits_);
    }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    void* bits_ = nullptr;
};

}  // namespace

Pixels::Pixels(int width, int height, COLORREF fill)
    : width_(width), height_(height), rgb_(static_cast<size_t>(width) * height, toRgb(fill)) {}

Pixels Pixels::fromScreen(const RECT& area) {
    Pixels pixels(area.right - area.left, area.bottom - area.top, 0);
    pixels.drawWith([&](HDC target) {
        HDC screen = GetDC(nullptr);
        BitBlt(target, 0, 0, pixels.width_, pixels.height_, screen, area.left, area.top, SRCCOPY);
        ReleaseDC(nullptr, screen);
    });
    return pixels;
}

COLORREF Pixels::at(int x, int y) const {
    const std::uint32_t rgb = rgb_.at(static_cast<size_t>(y) * width_ + x);
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

void Pixels::drawIcon(HICON icon) {
    drawWith([&](HDC target) { DrawIconEx(target, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE); });
}

bool Pixels::operator==(const Pixels& other) const {
    return width_ == other.width_ && height_ == other.height_ && rgb_ == other.rgb_;
}

template <typename Draw>
void Pixels::drawWith(Draw draw) {
    DibCanvas canvas(width_, height_);
    std::memcpy(canvas.bits(), rgb_.data(), rgb_.size() * sizeof rgb_[0]);
    draw(canvas.dc());
    const std::uint32_t* bits = canvas.bits();
    std::transform(bits, bits + rgb_.size(), rgb_.begin(), [](std::uint32_t pixel) { return pixel & 0xFFFFFF; });
}

void Pixels::savePng(const std::wstring& path) const {
    Gdiplus::GdiplusStartupInput startupInput;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &startupInput, nullptr) != Gdiplus::Ok)
        throw DriverError("GDI+ does not start");
    Gdiplus::Status status = Gdiplus::GenericError;
    {
        std::vector<std::uint32_t> rows(rgb_);
        Gdiplus::Bitmap bitmap(width_, height_, width_ * 4, PixelFormat32bppRGB, reinterpret_cast<BYTE*>(rows.data()));
        // The image/png encoder that GDI+ always has.
        const CLSID png = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
        status = bitmap.Save(path.c_str(), &png, nullptr);
    }
    Gdiplus::GdiplusShutdown(token);
    if (status != Gdiplus::Ok) throw DriverError("could not save " + narrow(path));
}

}  // namespace quib::test
