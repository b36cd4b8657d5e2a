// The window-position file as the calculator reads it. Each line of the input is one value
// (Top, Left, Width, Height in that order) and the first byte picks the display's scale and
// the monitors. Checked: each value's parser against a plain model (decimal with an optional
// sign in the 32-bit range, or "0x"/"0X" and up to 32 bits of hexadecimal digits); the
// place they give has a size a window can have on that desktop, its edges as ints, and
// showing it brings it onto a monitor at that size, wholly inside a work area where it
// fits; all without overflow (the fuzzers run with UBSan).
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "ui/core/pos_value.h"
#include "ui/core/reachable_place.h"
#include "ui/core/saved_place.h"

namespace {

using quib::ui::Monitor;
using quib::ui::ScreenRect;

std::optional<std::int32_t> model(const std::string& text) {
    static const std::regex decimal("^([+-]?)0*([0-9]+)$");
    static const std::regex hexadecimal("^0[xX]0*([0-9A-Fa-f]+)$");
    std::smatch match;
    if (std::regex_match(text, match, decimal)) {
        const std::string digits = match[2];
        if (digits.size() > 10) return std::nullopt;
        long long value = std::stoll(digits);
        if (match[1] == "-") value = -value;
        if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
        return static_cast<std::int32_t>(value);
    }
    if (std::regex_match(text, match, hexadecimal)) {
        const std::string digits = match[1];
        if (digits.size() > 8) return std::nullopt;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::stoull(digits, nullptr, 16)));
    }
    return std::nullopt;
}

std::optional<int> parsed(const std::string& text) {
    const std::optional<std::int32_t> value = quib::ui::parsePosValue(text);
    if (value != model(text)) std::abort();
    return value;
}

Monitor monitor(ScreenRect area) { return {area, {area.left, area.top, area.right, area.bottom - 40}}; }

struct Desk {
    std::vector<Monitor> monitors;
    ScreenRect virtualScreen;
};

const Desk desks[] = {
    {{monitor({0, 0, 1024, 768})}, {0, 0, 1024, 768}},
    {{monitor({0, 0, 1920, 1080}), monitor({-1280, -200, 0, 824})}, {-1280, -200, 1920, 1080}},
    {{monitor({0, 0, 800, 600}), monitor({800, 0, 3360, 1440})}, {0, 0, 3360, 1440}},
};
const int scales[] = {96, 120, 144, 192, 288};

bool overlaps(const ScreenRect& a, const ScreenRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 4 * 64 + 1) return 0;
    const Desk& desk = desks[data[0] % 3];
    const int dpi = scales[data[0] / 3 % 5];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<std::optional<int>> values;
    for (std::size_t start = 0; values.size() < 4 && start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        values.push_back(parsed(text.substr(start, end - start)));
        start = end + 1;
    }
    values.resize(4);
    const quib::ui::SavedPlace saved{values[0], values[1], values[2], values[3]};

    // The strip as created at this scale, before the file is read.
    const ScreenRect current{529, 132, 529 + 120 * dpi / 96, 132 + 217 * dpi / 96};
    const ScreenRect place = quib::ui::restoredPlace(saved, current, dpi, desk.virtualScreen);
    if (place.width() <= 0 || place.height() <= 0) std::abort();
    const bool widthKept = place.width() == current.width();
    const bool heightKept = place.height() == current.height();
    if (!widthKept && place.width() > desk.virtualScreen.width()) std::abort();
    if (!heightKept && place.height() > desk.virtualScreen.height()) std::abort();
    if (saved.left && place.left != *saved.left && place.right != INT32_MAX) std::abort();
    if (saved.top && place.top != *saved.top && place.bottom != INT32_MAX) std::abort();

    const ScreenRect shown = quib::ui::reachablePlace(desk.monitors, place);
    if (shown.width() != place.width() || shown.height() != place.height()) std::abort();
    bool onAMonitor = false;
    for (const Monitor& m : desk.monitors) onAMonitor = onAMonitor || overlaps(m.area, shown);
    if (!onAMonitor) std::abort();
    // A window that fits every work area lies wholly inside one of them.
    bool fitsEvery = true, insideOne = false;
    for (const Monitor& m : desk.monitors) {
        fitsEvery = fitsEvery && shown.width() <= m.workArea.width() && shown.height() <= m.workArea.height();
        insideOne = insideOne || (shown.left >= m.workArea.left && shown.right <= m.workArea.right &&
                                  shown.top >= m.workArea.top && shown.bottom <= m.workArea.bottom);
    }
    if (fitsEvery && !insideOne) std::abort();
    return 0;
}
