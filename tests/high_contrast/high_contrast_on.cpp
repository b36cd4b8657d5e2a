// The one answer these test programs give in place of the system's (ui/high_contrast_system.cpp),
// which Wine cannot give: high contrast is on. Linked into the test programs alone.
#include "ui/high_contrast.h"

namespace quib::ui {

bool systemHighContrast() { return true; }

}  // namespace quib::ui
