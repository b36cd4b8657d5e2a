#include "calculator/core/key_table.h"

namespace quib::calculator {

namespace {

// Windows virtual-key codes.
// clang-format off
enum : std::uint16_t {
    VkBack = 8, VkReturn = 13, VkEscape = 27, VkPrior = 33, VkNext = 34, VkEnd = 35, VkHome = 36,
    VkInsert = 45, VkDelete = 46, Vk0 = 48, Vk9 = 57, VkC = 67, VkV = 86, VkNumpad0 = 96, VkNumpad9 = 105,
    VkMultiply = 106, VkAdd = 107, VkSubtract = 109, VkDecimal = 110, VkDivide = 111,
    VkF1 = 112, VkF2 = 113, VkF3 = 114,
};
// clang-format on

}  // namespace

Command keyCommand(std::uint16_t virtualKey, Modifiers modifiers) {
    const bool exactlyShift = modifiers.shift && !modifiers.ctrl && !modifiers.alt;
    if (virtualKey >= Vk0 && virtualKey <= Vk9) return digitCommand(virtualKey - Vk0);
    if ((virtualKey == VkC || virtualKey == VkV) && modifiers.ctrl && !modifiers.alt)
        return virtualKey == VkC ? Command::Copy : Command::Paste;
    if (virtualKey >= VkNumpad0 && virtualKey <= VkNumpad9) return digitCommand(virtualKey - VkNumpad0);
    // clang-format off
    switch (virtualKey) {
    case VkInsert: return exactlyShift ? Command::Recall : Command::Store;
    case VkDelete: return exactlyShift ? Command::ClearAll : Command::Clear;
    case VkBack: return Command::Backspace;
    case VkReturn: return Command::Equals;
    case VkEscape: return Command::Hide;
    case VkPrior: return Command::Positive;
    case VkNext: return Command::Negative;
    case VkEnd: return Command::Percent;
    case VkHome: return Command::Square;
    case VkMultiply: return Command::Multiply;
    case VkAdd: return Command::Add;
    case VkSubtract: return Command::Subtract;
    case VkDecimal: return Command::Comma;
    case VkDivide: return Command::Divide;
    case VkF1: return Command::Help;
    case VkF2: return Command::Euro;
    case VkF3: return Command::Dm;
    default: return Command::None;
    }
    // clang-format on
}

Command charCommand(char32_t character) {
    // clang-format off
    switch (character) {
    case U'+': return Command::Add;
    case U'-': return Command::Subtract;
    case U'*': return Command::Multiply;
    case U'/': return Command::Divide;
    case U'=': return Command::Equals;
    case U',':
    case U'.': return Command::Comma;
    default: return Command::None;
    }
    // clang-format on
}

}  // namespace quib::calculator
