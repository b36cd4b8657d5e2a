// The answer these test programs give in place of the system's (ui/high_contrast_system.cpp),
// which Wine cannot give: high contrast is on, unless a test turns it off. Linked into the
// test programs alone.
#include "tests/high_contrast/contrast.h"
#include "ui/high_contrast.h"

namespace quib::test {

bool highContrastOn = true;

}  // namespace quib::test

namespace quib::ui {

bool systemHighContrast() { return test::highContrastOn; }

}  // namespace quib::ui
