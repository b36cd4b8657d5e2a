/*
 * Turns a virtual-key code and the held modifiers into one calculator action. The two digit ranges
 * are tested first, and a switch handles the single keys; nothing is stored between calls.
 */
#include "calculator/key_table.h"

namespace quib {

namespace {

// Windows virtual-key codes.
enum : std::uint16_t {
    VkReturn = 13, VkEscape = 27, VkPrior = 33, VkNext = 34, VkEnd = 35, VkHome = 36,
    VkInsert = 45, VkDelete = 46, Vk0 = 48, Vk9 = 57, VkNumpad0 = 96, VkNumpad9 = 105,
    VkMultiply = 106, VkAdd = 107, VkSubtract = 109, VkDecimal = 110, VkDivide = 111,
    VkF1 = 112, VkF2 = 113, VkF3 = 114,
};

// Relies on Digit0 to Digit9 standing next to each other in KeyAction. d must be 0 to 9 and is not
// checked: 10 would give Comma, the enumerator after Digit9.
KeyAction digit(int d) { return static_cast<KeyAction>(static_cast<int>(KeyAction::Digit0) + d); }

}  // namespace

KeyAction keyAction(std::uint16_t virtualKey, Modifiers modifiers) {
    const bool exactlyShift = modifiers.shift && !modifiers.ctrl && !modifiers.alt;
    if (virtualKey >= Vk0 && virtualKey <= Vk9) return digit(virtualKey - Vk0);
    // Both digit rows end in the same actions: keypad code 105 gives 105 - 96 = 9, as code 57 does
    // with 57 - 48.
    if (virtualKey >= VkNumpad0 && virtualKey <= VkNumpad9) return digit(virtualKey - VkNumpad0);
    switch (virtualKey) {
    // Ctrl+Shift+Insert is not exactly Shift, so it stores like Insert alone.
    case VkInsert: return exactlyShift ? KeyAction::Recall : KeyAction::Store;
    case VkDelete: return exactlyShift ? KeyAction::ClearAll : KeyAction::Clear;
    case VkReturn: return KeyAction::Equals;
    case VkEscape: return KeyAction::Hide;
    case VkPrior: return KeyAction::Positive;
    case VkNext: return KeyAction::Negative;
    case VkEnd: return KeyAction::Percent;
    case VkHome: return KeyAction::Square;
    case VkMultiply: return KeyAction::Multiply;
    case VkAdd: return KeyAction::Add;
    case VkSubtract: return KeyAction::Subtract;
    case VkDecimal: return KeyAction::Comma;
    case VkDivide: return KeyAction::Divide;
    case VkF1: return KeyAction::Help;
    case VkF2: return KeyAction::Euro;
    case VkF3: return KeyAction::Dm;
    default: return KeyAction::None;
    }
}

}  // namespace quib
