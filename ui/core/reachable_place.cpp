#include "ui/core/reachable_place.h"

#include <algorithm>
#include <cstdint>

namespace quib::ui {

namespace {

bool overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The gap between the spans [lowA, highA) and [lowB, highB); 0 when they meet or overlap.
std::int64_t gap(std::int64_t lowA, std::int64_t highA, std::int64_t lowB, std::int64_t highB) {
    return std::max({std::int64_t{0}, lowB - highA, lowA - highB});
}

// The square of the shortest distance between the two rectangles; 0 when they touch.
// In floating point: the square of a gap across the whole coordinate range overflows 64 bits.
double distanceSquared(const ScreenRect& a, const ScreenRect& b) {
    const auto dx = static_cast<double>(gap(a.left, a.right, b.left, b.right));
    const auto dy = static_cast<double>(gap(a.top, a.bottom, b.top, b.bottom));
    return dx * dx + dy * dy;
}

// The start of a span of size within [low, high): kept where the span fits. Between low and
// start, so an int.
int fitted(int start, std::int64_t size, int low, int high) {
    return static_cast<int>(std::max<std::int64_t>(low, std::min<std::int64_t>(start, high - size)));
}

int endOf(int start, std::int64_t size) {
    return static_cast<int>(std::min<std::int64_t>(std::int64_t{start} + size, INT32_MAX));
}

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
    return {left, top, endOf(left, window.width()), endOf(top, window.height())};
}

}  // namespace quib::ui
