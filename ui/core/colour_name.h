#pragma once
// A colour as a screen reader can say it: the nearest of the sixteen basic colour names,
// then its red, green and blue ("white, 255 255 255").
#include <string>

namespace quib::ui {

std::string colourName(int red, int green, int blue);

}  // namespace quib::ui
