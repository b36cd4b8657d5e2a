#include "ui/core/reachable_place.h"

#include <algorithm>
#include <cstdint>

namespace quib::ui {

namespace {

// The length of the spans' overlap; 0 when they do not overlap.
std::int64_t overlap(std::int64_t lowA, std::int64_t highA, std::int64_t lowB, std::int64_t highB) {
    return std::max<std::int64_t>(0, std::min(highA, highB) - std::max(lowA, lowB));
}

// The area the rectangles share. In floating point: a rectangle across the whole range of
// coordinates has an area beyond 64 bits.
double sharedArea(const ScreenRect& a, const ScreenRect& b) {
    return static_cast<double>(overlap(a.left, a.right, b.left, b.right)) *
           static_cast<double>(overlap(a.top, a.bottom, b.top, b.bottom));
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

// The monitor the window is most on, or the nearest one; the first of equals.
const Monitor& monitorOf(const std::vector<Monitor>& monitors, const ScreenRect& window) {
    const Monitor* most = &monitors.front();
    for (const Monitor& monitor : monitors)
        if (sharedArea(monitor.area, window) > sharedArea(most->area, window)) most = &monitor;
    if (sharedArea(most->area, window) > 0) return *most;
    const Monitor* nearest = &monitors.front();
    for (const Monitor& monitor : monitors)
        if (distanceSquared(monitor.area, window) < distanceSquared(nearest->area, window)) nearest = &monitor;
    return *nearest;
}

}  // namespace

ScreenRect reachablePlace(const std::vector<Monitor>& monitors, const ScreenRect& window) {
    if (monitors.empty()) return window;
    const ScreenRect& work = monitorOf(monitors, window).workArea;
    const int left = fitted(window.left, window.width(), work.left, work.right);
    const int top = fitted(window.top, window.height(), work.top, work.bottom);
    return {left, top, endOf(left, window.width()), endOf(top, window.height())};
}

}  // namespace quib::ui
