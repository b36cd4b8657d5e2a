#pragma once
// A block of 32-bit pixels taken from the screen or drawn in memory: for
// comparing what a window shows and for saving screenshots.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quib::test {

class Pixels {
public:
    Pixels(int width, int height, COLORREF fill);
    // What the screen shows in `area` (screen coordinates).
    static Pixels fromScreen(const RECT& area);

    int width() const { return width_; }
    int height() const { return height_; }
    COLORREF at(int x, int y) const;
    // Draws `icon` at its normal size at the top-left corner.
    void drawIcon(HICON icon);
    // Equal in size and in the colour of every pixel.
    bool operator==(const Pixels& other) const;
    void savePng(const std::wstring& path) const;

private:
    template <typename Draw>
    void drawWith(Draw draw);

    int width_;
    int height_;
    std::vector<std::uint32_t> rgb_;  // rows from the top, each pixel 0x00RRGGBB
};

}  // namespace quib::test
