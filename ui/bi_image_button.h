#pragma once
// TBI_ImageButton: a button showing a bitmap stretched to its size, optionally with one
// colour of the bitmap transparent, and another bitmap while the mouse is over it.
// A real child window; it acts on clicks. One that acts is a tab stop: Space presses it
// while it has the focus, and Enter too where the window leaves Enter to it; a click of the
// mouse leaves the focus where it is. At another scale of the display than the designed
// one, each picture is smoothed to the button's size once, when it is loaded or the scale
// changes, not at every paint. In high contrast the picture stays, on the button face.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/gdi.h"
#include "ui/key_press.h"
#include "ui/mouse_tracking.h"
#include "ui/tooltip.h"
#include "ui/window.h"

namespace quib::ui {

class TBI_ImageButton : public Window {
public:
    std::wstring Name;  // its window text
    int Left = 0;
    int Top = 0;
    int Width = 41;
    int Height = 22;
    // The face behind the picture, shaded from left to right; seen through transparent pixels.
    TColor LightColor = clBtnHighlight;
    TColor ShadowColor = clBtnShadow;
    TColor TransparentColor = clWhite;
    bool Transparent = false;
    std::wstring Hint;
    std::wstring Shortcut;  // the key that does what a click does
    // Off where Enter has a meaning of its own wherever the focus is (the calculator's =).
    bool EnterPresses = true;

    // The left button released over the button it was pressed on.
    std::function<void()> onClick;

    void Create(HWND parent);

    // Load the normal and the mouse-over picture from a .bmp file. Throw AppError(FileOpen)
    // or AppError(InvalidBitmap) and keep the previous picture. A file whose bytes equal
    // those of the picture already shown (the same size and digest) changes nothing and
    // schedules no repaint.
    void loadPicture(const std::wstring& path);
    void loadHotPicture(const std::wstring& path);
    void setHint(const std::wstring& hint);
    // What a screen reader calls it, where the hint's tooltip does not say it; readers hear
    // of a change.
    void setAccessibleName(const std::wstring& name);

    // A push button; "Press" does what a click does.
    bool describe(AccessibleDescription& description) const override;

    // Draws the button as it looks now, in client coordinates.
    void paintFace(HDC dc) const;

protected:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC dc) override { paintFace(dc); }
    void doDefaultAction() override;
    void onDpiChanged() override;

private:
    // Of the file only its size and digest are kept: the pictures are read at every repaint.
    struct Picture {
        std::size_t size = 0;
        std::uint64_t digest = 0;
        Bitmap bitmap;
        Bitmap scaled;  // smoothed to the face, where the scale is not the designed one
    };

    void load(Picture& picture, const std::wstring& path);
    void scalePicture(Picture& picture) const;
    const Picture& shownPicture() const;
    bool pressed() const { return click_.pressed() || keys_.held(); }

    std::wstring accessibleName_;
    Picture normal_;
    Picture hot_;
    Tooltip tooltip_;
    int focusInset_ = 0;  // the focus rectangle's distance from the edge, at the button's scale
    int markWidth_ = 0;   // in high contrast, the frame that shows the focus or a press
    ClickTracker click_;
    HoverTracker hover_;
    KeyPress keys_;
};

}  // namespace quib::ui
