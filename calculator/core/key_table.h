#pragma once
// The calculator's keys: a virtual-key code and the held modifiers give one command.
#include <cstdint>

#include "calculator/core/commands.h"

namespace quib::calculator {

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// Insert and Delete depend on exactly Shift (Shift held, Ctrl and Alt not);
// every other key ignores the modifiers. Unmapped keys give Command::None.
Command keyCommand(std::uint16_t virtualKey, Modifiers modifiers);

}  // namespace quib::calculator
