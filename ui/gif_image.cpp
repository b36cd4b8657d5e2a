#include "ui/gif_image.h"

#include <shlwapi.h>

#include "common/errors.h"
#include "ui/backdrop.h"
#include "ui/bitmap.h"
#include "ui/gdi.h"
#include "ui/gdiplus_library.h"

namespace quib::ui {

namespace {

constexpr UINT_PTR FrameTimer = 1;
constexpr PROPID FrameDelayTag = 0x5100;  // one delay per frame, in hundredths of a second
constexpr PROPID LoopCountTag = 0x5101;   // passes of the animation, 0 for ever
// A frame delay of 10 ms or less stays this long, as in image viewers and browsers: files
// made with no delay would otherwise keep a 10 ms timer running.
constexpr unsigned long ShortestDelay = 10;  // ms
constexpr int ShortDelayShown = 100;         // ms

// GDI+ blends transparent pixels only into a 32-bit DIB section; into a device-dependent
// bitmap (Wine) they come out black.
Bitmap makeCanvas(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    return Bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
}

// A property item of the image, or empty when the image has none.
std::vector<unsigned char> propertyBytes(const GdiplusLibrary& gdip, Gdiplus::GpImage* image, PROPID tag) {
    UINT size = 0;
    if (gdip.getPropertyItemSize(image, tag, &size) != Gdiplus::Ok || size == 0) return {};
    std::vector<unsigned char> buffer(size);
    auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
    if (gdip.getPropertyItem(image, tag, size, item) != Gdiplus::Ok) return {};
    const auto* value = static_cast<const unsigned char*>(item->value);
    return std::vector<unsigned char>(value, value + item->length);
}

// A GDI+ drawing surface on a device context, for one paint.
class Graphics {
public:
    Graphics(const GdiplusLibrary& gdip, HDC dc) : gdip_(gdip) { gdip_.createFromHDC(dc, &graphics_); }
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;
    ~Graphics() {
        if (graphics_) gdip_.deleteGraphics(graphics_);
    }
    Gdiplus::GpGraphics* get() const { return graphics_; }

private:
    const GdiplusLibrary& gdip_;
    Gdiplus::GpGraphics* graphics_ = nullptr;
};

}  // namespace

// An image exists only once GDI+ has been loaded.
void TGIFImage::ImageDisposal::operator()(Gdiplus::GpImage* image) const { gdiplus()->disposeImage(image); }

TGIFImage::TGIFImage() = default;

TGIFImage::~TGIFImage() = default;

void TGIFImage::Create(HWND parent) {
    createWindow({L"QuibGIFImage", Painting::Direct}, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0,
                 {Left, Top, Width, Height}, parent);
    readFile();
    play();
}

void TGIFImage::play() {
    if (!IsWindowVisible(hwnd)) {
        KillTimer(hwnd, FrameTimer);
        animating_ = false;
        playPending_ = true;
        return;
    }
    playPending_ = false;
    decode();
    if (frameCount() == 0) return;
    KillTimer(hwnd, FrameTimer);
    passesDone_ = 0;
    showFrame(0);
    animating_ = frameCount() > 1;
    if (animating_) SetTimer(hwnd, FrameTimer, static_cast<UINT>(frameDelays_[0]), nullptr);
}

void TGIFImage::readFile() {
    try {
        file_ = readPictureFile(FileName);
    } catch (const AppError&) {
        file_.clear();  // missing or unreadable: nothing to show
    }
}

void TGIFImage::decode() {
    if (file_.empty()) return;
    std::vector<unsigned char> bytes = std::move(file_);
    file_.clear();
    stream_.reset(SHCreateMemStream(bytes.data(), static_cast<UINT>(bytes.size())));
    if (!stream_) return;
    const GdiplusLibrary* gdip = gdiplus();
    if (!gdip) return;  // shown as a picture that cannot be read: nothing
    Gdiplus::GpImage* loaded = nullptr;
    if (gdip->loadImageFromStream(stream_.get(), &loaded) != Gdiplus::Ok) return;
    std::unique_ptr<Gdiplus::GpImage, ImageDisposal> image(loaded);
    UINT dimensions = 0;
    if (gdip->getFrameDimensionsCount(image.get(), &dimensions) != Gdiplus::Ok || dimensions == 0) return;
    // A GIF's one frame dimension is time.
    if (gdip->getFrameDimensionsList(image.get(), &frameDimension_, 1) != Gdiplus::Ok) return;
    UINT frames = 0;
    if (gdip->getFrameCount(image.get(), &frameDimension_, &frames) != Gdiplus::Ok || frames == 0) return;

    const std::vector<unsigned char> delays = propertyBytes(*gdip, image.get(), FrameDelayTag);
    frameDelays_.assign(frames, ShortDelayShown);  // also for frames the file gives no delay
    for (UINT frame = 0; frame < frames && (frame + 1) * 4 <= delays.size(); ++frame) {
        const unsigned char* d = &delays[frame * 4];
        const unsigned long hundredths = d[0] | d[1] << 8 | d[2] << 16 | static_cast<unsigned long>(d[3]) << 24;
        const unsigned long milliseconds = hundredths * 10;
        if (milliseconds > ShortestDelay) frameDelays_[frame] = static_cast<int>(milliseconds);
    }
    const std::vector<unsigned char> loops = propertyBytes(*gdip, image.get(), LoopCountTag);
    if (loops.size() >= 2) loopCount_ = loops[0] | loops[1] << 8;
    image_ = std::move(image);
    scalePicture();
}

void TGIFImage::scalePicture() {
    if (!image_) return;
    UINT width = 0;
    UINT height = 0;
    gdiplus()->getImageWidth(image_.get(), &width);
    gdiplus()->getImageHeight(image_.get(), &height);
    shownSize_ = {scaled(static_cast<int>(width)), scaled(static_cast<int>(height))};
}

void TGIFImage::showFrame(int frame) {
    currentFrame_ = frame;
    gdiplus()->selectActiveFrame(image_.get(), &frameDimension_, static_cast<UINT>(frame));
    InvalidateRect(hwnd, nullptr, FALSE);
}

void TGIFImage::nextFrame() {
    KillTimer(hwnd, FrameTimer);
    int next = currentFrame_ + 1;
    if (next == frameCount()) {
        ++passesDone_;
        const bool finished = Loop == LoopMode::PlayOnce || (loopCount_ != 0 && passesDone_ >= loopCount_);
        if (finished) {
            animating_ = false;
            return;
        }
        next = 0;
    }
    showFrame(next);
    SetTimer(hwnd, FrameTimer, static_cast<UINT>(frameDelays_[next]), nullptr);
}

void TGIFImage::paint(HDC dc) {
    RECT client;
    GetClientRect(hwnd, &client);
    MemoryDC memory(dc);
    const Bitmap canvas = makeCanvas(client.right, client.bottom);
    SelectGuard selected(memory.get(), canvas.get());
    if (Transparent) {
        paintBackdrop(hwnd, memory.get());
    } else {
        FillRect(memory.get(), &client, GetSysColorBrush(COLOR_BTNFACE));
    }
    if (image_) {
        const GdiplusLibrary& gdip = *gdiplus();
        const Graphics graphics(gdip, memory.get());
        if (graphics.get()) {
            if (dpi() != designDpi)
                gdip.setInterpolationMode(graphics.get(), Gdiplus::InterpolationModeHighQualityBicubic);
            const int width = Stretch ? client.right : shownSize_.cx;
            const int height = Stretch ? client.bottom : shownSize_.cy;
            gdip.drawImageRectI(graphics.get(), image_.get(), 0, 0, width, height);
        }
    }
    BitBlt(dc, 0, 0, client.right, client.bottom, memory.get(), 0, 0, SRCCOPY);
}

LRESULT TGIFImage::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        if (wParam == FrameTimer) nextFrame();
        return 0;
    case WM_PAINT:
        if (playPending_) play();  // first seen now
        break;
    case WM_PRINTCLIENT:
        decode();
        break;
    }
    return Window::onMessage(message, wParam, lParam);
}

}  // namespace quib::ui
