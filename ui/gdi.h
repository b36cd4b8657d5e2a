#pragma once
// Small owners for GDI objects and device contexts, the named colours, and a font factory.
// Every object made through these owners is counted while it lives, so a test can show
// that repaints leave the count flat (GetGuiResources reports nothing under Wine).
#include <windows.h>

#include <cstdint>
#include <string>

namespace quib::ui {

// The platform's colour value: 0x00BBGGRR, or negative for a system colour whose index
// is in the lowest byte. Same type as quib::TColor of the settings file.
using TColor = std::int32_t;

constexpr TColor systemColour(int index) { return static_cast<TColor>(0x80000000u | static_cast<unsigned>(index)); }

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clBtnFace = systemColour(COLOR_BTNFACE);
constexpr TColor clBtnHighlight = systemColour(COLOR_BTNHIGHLIGHT);
constexpr TColor clBtnShadow = systemColour(COLOR_BTNSHADOW);
constexpr TColor clWindow = systemColour(COLOR_WINDOW);
constexpr TColor clWindowText = systemColour(COLOR_WINDOWTEXT);
constexpr TColor clBtnText = systemColour(COLOR_BTNTEXT);
constexpr TColor clHighlight = systemColour(COLOR_HIGHLIGHT);
constexpr TColor clHighlightText = systemColour(COLOR_HIGHLIGHTTEXT);

// The plain colour a TColor stands for now.
COLORREF colorRef(TColor colour);

// GDI objects and device contexts currently held by the owners below.
int liveGdiObjects();

namespace detail {
void countAcquired();
void countReleased();
}  // namespace detail

// Owns one GDI object (brush, font, bitmap, pen) and deletes it.
template <class Handle>
class GdiObject {
public:
    GdiObject() = default;
    explicit GdiObject(Handle handle) : handle_(handle) {
        if (handle_) detail::countAcquired();
    }
    GdiObject(GdiObject&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    GdiObject& operator=(GdiObject&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = other.handle_;
            other.handle_ = nullptr;
        }
        return *this;
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    ~GdiObject() { reset(); }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    void reset() {
        if (handle_) {
            DeleteObject(handle_);
            detail::countReleased();
            handle_ = nullptr;
        }
    }

private:
    Handle handle_ = nullptr;
};

using Brush = GdiObject<HBRUSH>;
using Font = GdiObject<HFONT>;
using Bitmap = GdiObject<HBITMAP>;
using Pen = GdiObject<HPEN>;

Brush makeSolidBrush(TColor colour);
// A font whose characters are pixelHeight pixels high (the internal leading not counted).
Font makeFont(const std::wstring& face, int pixelHeight, bool bold);
Bitmap makeCompatibleBitmap(HDC dc, int width, int height);

// A window's device context from GetDC, released with ReleaseDC.
class WindowDC {
public:
    explicit WindowDC(HWND window);
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    ~WindowDC();
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// A memory device context compatible with another one.
class MemoryDC {
public:
    explicit MemoryDC(HDC compatibleWith);
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    ~MemoryDC();
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

// BeginPaint and EndPaint around one WM_PAINT.
class PaintDC {
public:
    explicit PaintDC(HWND window);
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;
    ~PaintDC();
    HDC get() const { return paint_.hdc; }

private:
    HWND window_;
    PAINTSTRUCT paint_;
};

// Selects an object into a DC and puts the previous one back.
class SelectGuard {
public:
    SelectGuard(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    SelectGuard(const SelectGuard&) = delete;
    SelectGuard& operator=(const SelectGuard&) = delete;
    ~SelectGuard() { SelectObject(dc_, previous_); }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// Draws into an off-screen bitmap of the given size and copies it to the target
// in one step when it goes out of scope, so a face never flickers.
class BufferedPaint {
public:
    BufferedPaint(HDC target, int width, int height);
    BufferedPaint(const BufferedPaint&) = delete;
    BufferedPaint& operator=(const BufferedPaint&) = delete;
    ~BufferedPaint();
    HDC get() const { return memory_.get(); }

private:
    HDC target_;
    int width_;
    int height_;
    MemoryDC memory_;
    Bitmap bitmap_;
    SelectGuard selected_;
};

// Handles WM_PAINT: paint draws the whole client area into an off-screen buffer.
template <class Paint>
void paintBuffered(HWND window, Paint paint) {
    PaintDC target(window);
    RECT client;
    GetClientRect(window, &client);
    BufferedPaint buffer(target.get(), client.right, client.bottom);
    paint(buffer.get());
}

// A copy of a bitmap at another size, stretched with the system's smoothing filter
// (HALFTONE), which blends the pixels each new pixel covers.
Bitmap smoothlyScaled(HBITMAP source, int width, int height);

// Fills rect with a linear shading from one colour to the other: left to right,
// or top to bottom when vertical.
void fillGradient(HDC dc, const RECT& rect, COLORREF from, COLORREF to, bool vertical);

}  // namespace quib::ui
