#pragma once
// TGIFImage: a child window that shows a GIF picture and plays its animation
// with a timer of its own.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace Gdiplus {
class Image;
}

namespace quib::ui {

class TGIFImage {
public:
    enum class LoopMode {
        PlayOnce,  // stop on the last frame after one pass
        AsFile,    // repeat as often as the picture file says
    };

    int Left = 0, Top = 0, Width = 0, Height = 0;
    // Loaded by Create(); a file that is missing or no picture shows nothing.
    std::wstring FileName;
    bool Stretch = false;      // drawn stretched to the box, else at its own size from the top-left
    bool Transparent = false;  // the picture's transparent pixels show what lies behind the box
    LoopMode Loop = LoopMode::AsFile;

    HWND hwnd = nullptr;

    TGIFImage();
    ~TGIFImage();
    TGIFImage(const TGIFImage&) = delete;
    TGIFImage& operator=(const TGIFImage&) = delete;

    // Creates the window, loads FileName and starts the animation.
    void Create(HWND parent);
    // Shows the first frame and plays the animation from there, as if just created.
    void play();

    int frameCount() const { return static_cast<int>(frameDelays_.size()); }
    int currentFrame() const { return currentFrame_; }
    // How long each frame stays, in milliseconds, as the file gives it.
    const std::vector<int>& frameDelays() const { return frameDelays_; }
    // The number of passes the file asks for: 0 for ever; 1 when it names none.
    int loopCount() const { return loopCount_; }
    bool isAnimating() const { return animating_; }

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    void load();
    void paint(HDC dc) const;
    void showFrame(int frame);
    void nextFrame();

    std::unique_ptr<Gdiplus::Image> image_;
    GUID frameDimension_{};
    std::vector<int> frameDelays_;
    int loopCount_ = 1;
    int currentFrame_ = 0;
    int passesDone_ = 0;
    bool animating_ = false;
};

}  // namespace quib::ui
