#include "ui/core/saved_place.h"

#include <gtest/gtest.h>

#include <climits>

namespace quib::ui {
namespace {

// The strip as created, before the file is read: the designed place at 96.
const ScreenRect designed{529, 132, 649, 349};
const ScreenRect oneMonitor{0, 0, 1280, 1024};
// A monitor of 1920 by 1080 left of the primary one.
const ScreenRect twoMonitors{-1920, 0, 1280, 1080};

struct Case {
    const char* name;
    SavedPlace saved;
    int dpi;
    ScreenRect desktop;
    ScreenRect expected;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class RestoredPlace : public ::testing::TestWithParam<Case> {};

TEST_P(RestoredPlace, FromTheFile) {
    const Case& c = GetParam();
    EXPECT_EQ(restoredPlace(c.saved, designed, c.dpi, c.desktop), c.expected);
}

constexpr std::nullopt_t none = std::nullopt;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Files, RestoredPlace,
    ::testing::Values(
        Case{"AllFour", {100, 500, 103, 217}, 96, oneMonitor, {500, 100, 603, 317}},
        Case{"NoneOfThem", {none, none, none, none}, 96, oneMonitor, designed},
        Case{"AtAnotherScale", {100, 500, 103, 217}, 144, oneMonitor, {500, 100, 655, 426}},
        // A size a window cannot have: the one it has.
        Case{"NoHeight", {132, 529, 103, 0}, 96, oneMonitor, {529, 132, 632, 349}},
        Case{"NegativeHeight", {132, 529, 103, -5}, 96, oneMonitor, {529, 132, 632, 349}},
        Case{"LowestHeight", {132, 529, 103, INT_MIN}, 96, oneMonitor, {529, 132, 632, 349}},
        Case{"NoWidth", {132, 529, 0, 217}, 96, oneMonitor, {529, 132, 649, 349}},
        Case{"WiderThanTheDesktop", {132, 529, 1281, 217}, 96, oneMonitor, {529, 132, 649, 349}},
        Case{"AsWideAsTheDesktop", {132, 0, 1280, 217}, 96, oneMonitor, {0, 132, 1280, 349}},
        Case{"AsWideAsBothMonitors", {132, -1920, 3200, 217}, 96, twoMonitors, {-1920, 132, 1280, 349}},
        Case{"HigherThanTheDesktopAtThisScale", {132, 529, 103, 683}, 144, oneMonitor, {529, 132, 684, 349}},
        Case{"AsHighAsTheDesktopAtThisScale", {0, 529, 103, 682}, 144, oneMonitor, {529, 0, 684, 1023}},
        Case{"HugeHeightAtThisScale", {132, 529, 103, 1500000000}, 144, oneMonitor, {529, 132, 684, 349}},
        Case{"HighestWidthAndHeight", {132, 529, INT_MAX, INT_MAX}, 192, oneMonitor, designed},
        // Edges as far out as a rectangle of that size can lie.
        Case{"HighestLeft", {132, INT_MAX, 103, 217}, 96, oneMonitor, {INT_MAX - 103, 132, INT_MAX, 349}},
        Case{"HighestTop", {INT_MAX, 529, 103, 217}, 96, oneMonitor, {529, INT_MAX - 217, 632, INT_MAX}},
        Case{"LowestLeftAndTop", {INT_MIN, INT_MIN, 103, 217}, 96, oneMonitor,
             {INT_MIN, INT_MIN, INT_MIN + 103, INT_MIN + 217}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace quib::ui
