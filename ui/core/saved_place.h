#pragma once
// The window's place as the window-position file gives it, made one that a window can
// take: a size it can have and edges that int coordinates can hold. Portable: no Windows
// headers.
#include <optional>

#include "ui/core/reachable_place.h"

namespace quib::ui {

// The file's four values as read: nothing where a key is missing or holds no integer.
// Top and Left are desktop pixels; Width and Height are designed pixels (96 dots per inch).
struct SavedPlace {
    std::optional<int> top, left, width, height;
};

// The window's rectangle at dpi: each value of `saved`, or where it has none, that of the
// window's `current` rectangle. A width or height of 0 or less, or one larger at dpi than
// the virtual screen `desktop` (all monitors), counts as none. The left and top edges stop
// where the rectangle's right and bottom edges would pass the range of int.
ScreenRect restoredPlace(const SavedPlace& saved, const ScreenRect& current, int dpi, const ScreenRect& desktop);

}  // namespace quib::ui
