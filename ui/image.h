#pragma once
// TImage: a bitmap drawn at its own size from the top-left corner of the box and clipped
// to it; where it does not reach, what lies behind the box shows. Its own size is in
// designed pixels: at another scale of the display it is drawn that much larger, smoothed.
#include <windows.h>

#include <string>

#include "ui/gdi.h"
#include "ui/window.h"

namespace quib::ui {

class TImage : public Window {
public:
    int Left = 0, Top = 0, Width = 0, Height = 0;

    // What a screen reader calls it.
    std::wstring AccessibleName;

    void Create(HWND parent);

    // A picture, named by AccessibleName.
    bool describe(AccessibleDescription& description) const override;

    // Throws AppError(FileOpen) naming the path, or AppError(InvalidBitmap); the previous
    // picture then stays.
    void loadFromFile(const std::wstring& path);

protected:
    void paint(HDC dc) override;
    void onDpiChanged() override;

private:
    void scalePicture();

    Bitmap bitmap_;
    Bitmap scaled_;  // the bitmap at the box's scale, where that is not the designed one
};

}  // namespace quib::ui
