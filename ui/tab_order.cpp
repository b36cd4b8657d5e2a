#include "ui/tab_order.h"

#include <algorithm>

namespace quib::ui {

void moveFocusAlong(const std::vector<HWND>& stops, bool backwards) {
    if (stops.empty()) return;
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    const auto at = std::find(stops.begin(), stops.end(), GetFocus()) - stops.begin();
    std::ptrdiff_t next = 0;
    if (at == count) {
        next = backwards ? count - 1 : 0;
    } else {
        next = (at + (backwards ? count - 1 : 1)) % count;
    }
    SetFocus(stops[static_cast<std::size_t>(next)]);
}

}  // namespace quib::ui
