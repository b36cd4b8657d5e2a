/*
 * Reads the high-contrast flag afresh at each call; a failed query counts as off.
 */
#include "ui/high_contrast.h"

namespace quib::ui {

bool systemHighContrast() {
    HIGHCONTRASTW setting{};
    setting.cbSize = sizeof setting;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof setting, &setting, 0) &&
           (setting.dwFlags & HCF_HIGHCONTRASTON);
}

}  // namespace quib::ui
