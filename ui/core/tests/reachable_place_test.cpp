#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ui/core/reachable_place.h"

namespace quib::ui {
namespace {

Monitor monitor(ScreenRect area) { return {area, area}; }

// A 1280 by 1024 primary monitor with a task bar of 40 pixels at the bottom.
const Monitor primary{{0, 0, 1280, 1024}, {0, 0, 1280, 984}};
const std::vector<Monitor> one{primary};
const std::vector<Monitor> sideBySide{primary, monitor({1280, 0, 2560, 1024})};
// Left of the primary one and lower: its coordinates are negative.
const std::vector<Monitor> leftOfPrimary{primary, monitor({-1024, 0, 0, 768})};
const std::vector<Monitor> small{{{0, 0, 800, 600}, {0, 0, 800, 560}}};
const std::vector<Monitor> screen1024{monitor({0, 0, 1024, 768})};

struct Case {
    const char* name;
    std::vector<Monitor> monitors;
    ScreenRect window;
    ScreenRect shown;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// The calculator's strip, 103 by 217, with its top left at left, top.
ScreenRect strip(int left, int top) { return {left, top, left + 103, top + 217}; }

class ReachablePlace : public ::testing::TestWithParam<Case> {};

TEST_P(ReachablePlace, OfTheWindow) {
    const Case& c = GetParam();
    EXPECT_EQ(reachablePlace(c.monitors, c.window), c.shown);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Layouts, ReachablePlace,
    ::testing::Values(
        Case{"OnTheMonitor", one, strip(529, 132), strip(529, 132)},
        Case{"PartlyBeyondTheRightEdge", one, strip(1250, 132), strip(1177, 132)},
        Case{"OverTheTaskBar", one, strip(529, 900), strip(529, 767)},
        Case{"AtTheRightEdge", one, strip(1280, 132), strip(1177, 132)},
        Case{"FarOutside", one, strip(5000, 3000), strip(1177, 767)},
        Case{"LeftOfTheMonitor", one, strip(-800, 100), strip(0, 100)},
        Case{"AboveTheMonitor", one, strip(200, -500), strip(200, 0)},
        Case{"OnTheSecondMonitor", sideBySide, strip(1500, 100), strip(1500, 100)},
        Case{"MostlyOnTheSecondMonitor", sideBySide, strip(1250, 100), strip(1280, 100)},
        Case{"MostlyOnTheFirstMonitor", sideBySide, strip(1200, 100), strip(1177, 100)},
        Case{"AtTheRightEdgeOfTheDesktop", sideBySide, strip(2560, 100), strip(2457, 100)},
        Case{"BeyondTheSecondMonitor", sideBySide, strip(4000, -300), strip(2457, 0)},
        Case{"NearTheEndsOfTheCoordinates", sideBySide, strip(2000000000, -2000000000), strip(2457, 0)},
        // Wider and higher than any int can say: at the work area's top left, and as far as
        // the coordinates reach.
        Case{"AcrossTheWholeRange", one, {INT_MIN, 2000, INT_MAX, 2100}, {0, 884, INT_MAX, 984}},
        Case{"HigherThanTheWholeRange", one, {2000, INT_MIN, 2100, INT_MAX}, {1180, 0, 1280, INT_MAX}},
        Case{"SecondMonitorUnplugged", one, strip(1500, 100), strip(1177, 100)},
        Case{"OnTheMonitorLeftOfThePrimary", leftOfPrimary, strip(-600, 100), strip(-600, 100)},
        Case{"MostlyOnTheLeftMonitor", leftOfPrimary, strip(-60, 100), strip(-103, 100)},
        Case{"MostlyOnThePrimaryLeftOfIt", leftOfPrimary, strip(-50, 100), strip(0, 100)},
        Case{"LowOnTheLeftMonitor", leftOfPrimary, strip(-600, 700), strip(-600, 551)},
        Case{"FarLeftOfTheLeftMonitor", leftOfPrimary, strip(-3000, 100), strip(-1024, 100)},
        Case{"BelowTheLowerLeftMonitor", leftOfPrimary, strip(-600, 900), strip(-600, 551)},
        Case{"LeftMonitorUnplugged", one, strip(-600, 100), strip(0, 100)},
        Case{"LargerThanTheWorkArea", small, {2000, 2000, 2900, 2700}, {0, 0, 900, 700}},
        Case{"LargerThanTheWorkAreaOnIt", small, {-50, -20, 850, 680}, {0, 0, 900, 700}},
        // Saved on a larger screen: 7 %, 18 % and 44 % of the strip were on this one.
        Case{"SavedLowerRightOn1024x768", screen1024, strip(1000, 700), strip(921, 551)},
        Case{"SavedRightOn1024x768", screen1024, strip(1000, 600), strip(921, 551)},
        Case{"SavedRightOn800x600", small, strip(700, 500), strip(697, 343)},
        Case{"NoMonitorsKnown", {}, strip(5000, 3000), strip(5000, 3000)}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace quib::ui
