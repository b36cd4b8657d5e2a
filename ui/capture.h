#pragma once
// TCapture: a copy of the whole screen, taken on request, shown stretched over the control.
// With HideMyself, the window that holds the control is out of the way while the copy is
// taken, so the copy shows what lies beneath it. In high contrast the copy is left out and
// the control shows the system's button face.
#include <windows.h>

#include "ui/gdi.h"
#include "ui/window.h"

namespace quib::ui {

class TCapture : public Window {
public:
    int Left = 0;
    int Top = 0;
    int Width = 100;
    int Height = 100;
    bool HideMyself = false;

    // What a screen reader calls it.
    std::wstring AccessibleName;

    void Create(HWND parent);

    // A copy of the screen, named by AccessibleName.
    bool describe(AccessibleDescription& description) const override;

    // Copies the screen, its full width and height from the origin, into the picture.
    // With HideMyself, the top-level window holding the control is hidden first and shown
    // and activated again afterwards. The control then goes beneath its sibling controls:
    // the picture is the window's backdrop.
    void CaptureScreen();

    // The copy, null before the first capture.
    HBITMAP bitmap() const { return picture_.get(); }
    SIZE bitmapSize() const { return size_; }

protected:
    // Straight onto the window: the copy already is an off-screen picture.
    void paint(HDC dc) override;

private:
    Bitmap picture_;
    SIZE size_{0, 0};
};

}  // namespace quib::ui
