#include "ui/core/colour_name.h"

#include <limits>

namespace quib::ui {

namespace {

struct NamedColour {
    const char* name;
    int red, green, blue;
};

// The sixteen colours every colour chooser names (HTML 4, the VGA palette).
constexpr NamedColour basicColours[] = {
    {"black", 0, 0, 0},      {"maroon", 128, 0, 0},    {"green", 0, 128, 0},  {"olive", 128, 128, 0},
    {"navy", 0, 0, 128},     {"purple", 128, 0, 128},  {"teal", 0, 128, 128}, {"silver", 192, 192, 192},
    {"gray", 128, 128, 128}, {"red", 255, 0, 0},       {"lime", 0, 255, 0},   {"yellow", 255, 255, 0},
    {"blue", 0, 0, 255},     {"fuchsia", 255, 0, 255}, {"aqua", 0, 255, 255}, {"white", 255, 255, 255},
};

}  // namespace

std::string colourName(int red, int green, int blue) {
    const NamedColour* nearest = nullptr;
    int nearestDistance = std::numeric_limits<int>::max();
    // The first of two as near wins: the table's order decides, the same every time.
    for (const NamedColour& colour : basicColours) {
        const int r = red - colour.red, g = green - colour.green, b = blue - colour.blue;
        const int distance = r * r + g * g + b * b;
        if (distance < nearestDistance) {
            nearest = &colour;
            nearestDistance = distance;
        }
    }
    return std::string(nearest->name) + ", " + std::to_string(red) + " " + std::to_string(green) + " " +
           std::to_string(blue);
}

}  // namespace quib::ui
