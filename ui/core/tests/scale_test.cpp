#include "ui/core/scale.h"

#include <gtest/gtest.h>

#include <climits>

namespace quib::ui {
namespace {

TEST(Scale, DesignedNumbersRoundHalfUp) {
    const struct {
        int designed, dpi, expected;
    } cases[] = {
        {11, 96, 11},  {11, 144, 17}, {11, 192, 22}, {11, 120, 14},   {103, 144, 155}, {103, 192, 206},
        {1, 144, 2},   {1, 120, 1},   {3, 144, 5},   {25, 144, 38},   {0, 144, 0},     {-2, 144, -3},
        {-1, 144, -1}, {-3, 144, -4}, {-2, 120, -2}, {529, 144, 794}, {217, 144, 326}, {81, 144, 122},
        {19, 144, 29}, {21, 168, 37}, {7, 72, 5},    {-7, 72, -5},
    };
    for (const auto& c : cases) EXPECT_EQ(scaled(c.designed, c.dpi), c.expected) << c.designed << " at " << c.dpi;
}

TEST(Scale, At96NothingChanges) {
    for (int designed = -3000; designed <= 3000; ++designed) ASSERT_EQ(scaled(designed, designDpi), designed);
    const Place place{-2, 45, 41, 22};
    EXPECT_EQ(scaled(place, designDpi), place);
}

TEST(Scale, PixelsBackToDesignedUnits) {
    const struct {
        int pixels, dpi, expected;
    } cases[] = {
        {155, 144, 103}, {326, 144, 217}, {206, 192, 103}, {434, 192, 217}, {217, 96, 217},
        {154, 144, 103}, {156, 144, 104}, {-3, 144, -2},   {0, 192, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(unscaled(c.pixels, c.dpi), c.expected) << c.pixels << " at " << c.dpi;
    // From 96 up, the designed number comes back: what pos.ini keeps survives a run at any scale.
    for (int dpi : {96, 120, 144, 168, 192, 240, 288})
        for (int designed = -500; designed <= 3000; ++designed)
            ASSERT_EQ(unscaled(scaled(designed, dpi), dpi), designed) << designed << " at " << dpi;
}

// Numbers beyond what a display shows, as a file may give them, come out at the ends of
// the range, never wrapped round.
TEST(Scale, SaturatesAtTheEndsOfTheRange) {
    const struct {
        int designed, dpi, expected;
    } cases[] = {
        {1500000000, 144, INT_MAX},  {INT_MAX, 192, INT_MAX},    {INT_MIN, 144, INT_MIN},
        {-1500000000, 144, INT_MIN}, {1431655765, 144, INT_MAX}, {1431655764, 144, 2147483646},
        {INT_MAX, 96, INT_MAX},      {INT_MIN, 96, INT_MIN},     {INT_MAX, INT_MAX, INT_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(scaled(c.designed, c.dpi), c.expected) << c.designed << " at " << c.dpi;
    EXPECT_EQ(unscaled(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(unscaled(INT_MIN, 1), INT_MIN);
    const Place far = scaled(Place{INT_MAX - 10, INT_MIN, 1000, INT_MAX}, 144);
    EXPECT_EQ(far.left, INT_MAX);
    EXPECT_EQ(far.width, 0);
    EXPECT_EQ(far.top, INT_MIN);
    EXPECT_EQ(far.height, INT_MAX);
}

TEST(Scale, PlacesKeepTheirEdges) {
    const struct {
        Place designed;
        int dpi;
        Place expected;
    } cases[] = {
        {{0, 67, 25, 25}, 144, {0, 101, 38, 37}},      {{26, 67, 25, 25}, 144, {39, 101, 38, 37}},
        {{0, -2, 81, 25}, 144, {0, -3, 122, 38}},      {{80, -2, 25, 25}, 144, {120, -3, 38, 38}},
        {{78, 167, 25, 50}, 192, {156, 334, 50, 100}}, {{8, 56, 353, 137}, 120, {10, 70, 441, 171}},
    };
    for (const auto& c : cases) {
        const Place got = scaled(c.designed, c.dpi);
        EXPECT_EQ(got, c.expected) << c.designed.left << "," << c.designed.top << " at " << c.dpi << ": " << got.left
                                   << "," << got.top << " " << got.width << "x" << got.height;
    }
}

// Neighbours that meet, leave a gap or overlap as designed do the same at every scale,
// and a control that ends where its parent's client area ends still ends there.
TEST(Scale, NeighboursStillMeet) {
    for (int dpi : {96, 110, 120, 144, 168, 192, 240}) {
        for (int first = -5; first < 140; ++first) {
            for (int width = 1; width < 60; ++width) {
                for (int gap = -1; gap <= 1; ++gap) {
                    const Place a = scaled(Place{first, 0, width, 10}, dpi);
                    const Place b = scaled(Place{first + width + gap, 0, 25, 10}, dpi);
                    const int scaledGap = b.left - (a.left + a.width);
                    const bool kept = gap == 0 ? scaledGap == 0 : gap < 0 ? scaledGap < 0 : scaledGap > 0;
                    ASSERT_TRUE(kept) << first << "+" << width << " gap " << gap << " at " << dpi << ": " << scaledGap;
                }
                const Place inside = scaled(Place{first, 0, width, 10}, dpi);
                ASSERT_EQ(inside.left + inside.width, scaled(first + width, dpi));
            }
        }
    }
}

}  // namespace
}  // namespace quib::ui
