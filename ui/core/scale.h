#pragma once
// Every window of the programs is designed in pixels at 96 dots per inch. These are the
// designed numbers at another scale of the display. Portable: no Windows headers.
namespace quib::ui {

constexpr int designDpi = 96;

// Where a window lies, in its parent's client coordinates (the screen's for a top-level
// window), and its outer size.
struct Place {
    int left = 0, top = 0, width = 0, height = 0;

    bool operator==(const Place& other) const {
        return left == other.left && top == other.top && width == other.width && height == other.height;
    }
};

// A designed coordinate or length at dpi dots per inch, rounded half up: the same number at
// 96, and two designed numbers in order stay in that order at every scale. For a positive
// dpi; a result beyond the range of int is its end.
int scaled(int designed, int dpi);
// A number of pixels at dpi in designed units, rounded half up; for dpi of 96 and more,
// scaled(unscaled(...)) gives the pixels back. Saturated as scaled().
int unscaled(int pixels, int dpi);

// A designed place at dpi. Its edges are scaled, not its size, so that places that meet
// edge to edge (or overlap by a pixel) as designed still do. Each edge saturates.
Place scaled(const Place& designed, int dpi);

}  // namespace quib::ui
