#include "ui/core/colour_name.h"

#include <gtest/gtest.h>

namespace quib::ui {
namespace {

TEST(ColourName, TheNearestBasicColourAndTheValues) {
    struct Case {
        int red, green, blue;
        const char* said;
    };
    const Case cases[] = {
        {255, 255, 255, "white, 255 255 255"},  {0, 0, 0, "black, 0 0 0"},        {128, 128, 128, "gray, 128 128 128"},
        {192, 192, 192, "silver, 192 192 192"}, {0, 255, 0, "lime, 0 255 0"},     {0, 128, 0, "green, 0 128 0"},
        {245, 245, 245, "white, 245 245 245"},  // Wine's button face
        {250, 150, 48, "yellow, 250 150 48"},   // orange has no name of its own
        {200, 20, 30, "red, 200 20 30"},        {20, 20, 100, "navy, 20 20 100"}, {0, 200, 210, "aqua, 0 200 210"},
        {160, 160, 160, "silver, 160 160 160"},  // as near to gray: the first in the table
    };
    for (const Case& c : cases) EXPECT_EQ(colourName(c.red, c.green, c.blue), c.said);
}

}  // namespace
}  // namespace quib::ui
