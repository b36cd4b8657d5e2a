#pragma once
// TGIFImage: a child window that shows a GIF picture and plays its animation
// with a timer of its own. The file is read when the window is made; it is decoded, and
// GDI+ loaded for it, only when the picture is first seen, so that a picture in a window
// that starts hidden costs its program's start nothing but the read. The picture's own
// size is in designed pixels: at another scale of the display it is drawn that much
// larger, with GDI+'s high-quality filter.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/window.h"

namespace Gdiplus {
class GpImage;
}

namespace quib::ui {

class TGIFImage : public Window {
public:
    enum class LoopMode {
        PlayOnce,  // stop on the last frame after one pass
        AsFile,    // repeat as often as the picture file says
    };

    int Left = 0, Top = 0, Width = 0, Height = 0;
    // Read by Create(); a file that is missing or no picture shows nothing. What is shown
    // is the file as it was then.
    std::wstring FileName;
    bool Stretch = false;      // drawn stretched to the box, else at its own size from the top-left
    bool Transparent = false;  // the picture's transparent pixels show what lies behind the box
    LoopMode Loop = LoopMode::AsFile;

    TGIFImage();
    ~TGIFImage() override;

    // Creates the window, reads FileName and starts the animation: at once when the window
    // is visible, otherwise when it is first painted.
    void Create(HWND parent);
    // Shows the first frame and plays the animation from there, as if just created.
    void play();

    // What the picture holds, known once it has been decoded (see above).
    int frameCount() const { return static_cast<int>(frameDelays_.size()); }
    int currentFrame() const { return currentFrame_; }
    // How long each frame stays, in milliseconds, as the file gives it; 100 for a delay
    // of 10 or less.
    const std::vector<int>& frameDelays() const { return frameDelays_; }
    // The number of passes the file asks for: 0 for ever; 1 when it names none.
    int loopCount() const { return loopCount_; }
    bool isAnimating() const { return animating_; }

protected:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Straight onto the window: it draws through a canvas of its own, which GDI+ needs.
    void paint(HDC dc) override;
    void onDpiChanged() override { scalePicture(); }

private:
    void readFile();
    void decode();
    void scalePicture();
    void showFrame(int frame);
    void nextFrame();

    struct StreamRelease {
        void operator()(IStream* stream) const { stream->Release(); }
    };
    struct ImageDisposal {
        void operator()(Gdiplus::GpImage* image) const;
    };

    std::vector<unsigned char> file_;  // the file's bytes until they are decoded
    bool playPending_ = false;         // play() waits for the first paint
    // The stream outlives the image that is read from it.
    std::unique_ptr<IStream, StreamRelease> stream_;
    std::unique_ptr<Gdiplus::GpImage, ImageDisposal> image_;
    GUID frameDimension_{};
    std::vector<int> frameDelays_;
    int loopCount_ = 1;
    SIZE shownSize_{};  // the picture's own size at the window's scale
    int currentFrame_ = 0;
    int passesDone_ = 0;
    bool animating_ = false;
};

}  // namespace quib::ui
