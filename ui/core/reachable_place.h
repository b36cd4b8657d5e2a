#pragma once
// Where a window shows so that the user can reach it, over the rectangles of the monitors
// present, in the desktop's coordinates (the primary monitor's top left is 0,0; a monitor
// left of it or above it has negative ones). Portable: no Windows headers.
#include <cstdint>
#include <vector>

namespace quib::ui {

struct ScreenRect {
    int left = 0, top = 0, right = 0, bottom = 0;

    // In 64 bits: a rectangle across the whole range of coordinates is wider than an int.
    std::int64_t width() const { return std::int64_t{right} - left; }
    std::int64_t height() const { return std::int64_t{bottom} - top; }
    bool operator==(const ScreenRect& other) const {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
};

struct Monitor {
    ScreenRect area;      // the whole monitor
    ScreenRect workArea;  // without the task bar and other bars docked at its edges
};

// The window wholly inside the work area of the monitor it is most on (the one whose area
// it shares most of, or the nearest when it lies on none), moved the least distance that
// does it: where Windows puts a restored window. Each coordinate is kept where the window
// fits there; a window larger than the work area lies at its top or left edge. Its right and
// bottom edges go no further than the coordinates reach. Without monitors it stays.
ScreenRect reachablePlace(const std::vector<Monitor>& monitors, const ScreenRect& window);

}  // namespace quib::ui
