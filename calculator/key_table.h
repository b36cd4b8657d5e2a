#pragma once
// The calculator's keys: a virtual-key code and the held modifiers give one action.
#include <cstdint>

namespace quib {

enum class KeyAction {
    None,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Comma, Equals, Add, Subtract, Multiply, Divide,
    Percent, Square, Positive, Negative,
    Store, Recall, Clear, ClearAll,
    Euro, Dm, Help, Hide,
};

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// Insert and Delete depend on exactly Shift (Shift held, Ctrl and Alt not);
// every other key ignores the modifiers. Unmapped keys give KeyAction::None.
KeyAction keyAction(std::uint16_t virtualKey, Modifiers modifiers);

}  // namespace quib
