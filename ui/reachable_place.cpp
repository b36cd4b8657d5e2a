#include "ui/reachable_place.h"

#include <algorithm>
#include <cstdint>

namespace quib::ui {

namespace {

bool overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The square of the shortest distance between the two rectangles; 0 when they touch.
std::int64_t distanceSquared(const ScreenRect& a, const ScreenRect& b) {
    const std::int64_t dx = std::max({0, b.left - a.right, a.left - b.right});
    const std::int64_t dy = std::max({0, b.top - a.bottom, a.top - b.bottom});
    return dx * dx + dy * dy;
}

// The start of a span of size within [low, high): kept where the span fits.
int fitted(int start, int size, int low, int high) { return std::max(low, std::min(start, high - size)); }

}  // namespace

ScreenRect reachablePlace(const std::vector<Monitor>& monitors, const ScreenRect& window) {
    if (monitors.empty()) return window;
    for (const Monitor& monitor : monitors)
        if (overlap(monitor.area, window)) return window;
    const Monitor* nearest = &monitors.front();
    for (const Monitor& monitor : monitors)
        if (distanceSquared(monitor.area, window) < distanceSquared(nearest->area, window)) nearest = &monitor;
    const ScreenRect& work = nearest->workArea;
    const int left = fitted(window.left, window.width(), work.left, work.right);
    const int top = fitted(window.top, window.height(), work.top, work.bottom);
    return {left, top, left + window.width(), top + window.height()};
}

}  // namespace quib::ui
