#include "ui/core/saved_place.h"

#include <algorithm>
#include <cstdint>

#include "ui/core/scale.h"

namespace quib::ui {

namespace {

// The saved length at dpi where it is one a window on this desktop can have, else the current one.
std::int64_t restoredLength(const std::optional<int>& saved, std::int64_t current, int dpi, std::int64_t desktop) {
    if (!saved || *saved <= 0) return current;
    const int length = scaled(*saved, dpi);
    return length <= desktop ? length : current;
}

// The start of a span of `length`, at most so far that its end is still an int.
int restoredStart(const std::optional<int>& saved, int current, std::int64_t length) {
    return static_cast<int>(std::min<std::int64_t>(saved.value_or(current), INT32_MAX - length));
}

}  // namespace

ScreenRect restoredPlace(const SavedPlace& saved, const ScreenRect& current, int dpi, const ScreenRect& desktop) {
    const std::int64_t width = restoredLength(saved.width, current.width(), dpi, desktop.width());
    const std::int64_t height = restoredLength(saved.height, current.height(), dpi, desktop.height());
    const int left = restoredStart(saved.left, current.left, width);
    const int top = restoredStart(saved.top, current.top, height);
    return {left, top, static_cast<int>(left + width), static_cast<int>(top + height)};
}

}  // namespace quib::ui
