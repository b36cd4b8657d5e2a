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

// Insert and Delete depend on exactly Shift (Shift held, Ctrl and Alt not); Ctrl+C and
// Ctrl+V (Ctrl held, Alt not) copy and paste; every other key ignores the modifiers.
// Unmapped keys give Command::None.
Command keyCommand(std::uint16_t virtualKey, Modifiers modifiers);

// The command of a character the keyboard types, whatever its layout, for a key that
// keyCommand gives no meaning: the operators, "=" and both decimal keys.
Command charCommand(char32_t character);

// The key that sends the command, as a screen reader says it ("Shift+Insert", "F2"); empty
// for a command that no key sends.
const char* commandShortcut(Command command);

}  // namespace quib::calculator
