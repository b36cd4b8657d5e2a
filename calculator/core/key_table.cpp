/*
 * Maps keys to commands through code ranges and switches, without any stored state. charCommand
 * complements keyCommand: it works on the typed character, which covers main-keyboard operators
 * whose key codes vary with the layout. commandShortcut goes the other way, from a command to the
 * name of its key.
 */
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
    // Ctrl or Alt held along with Shift makes this false, so Ctrl+Shift+Delete still means Clear,
    // not ClearAll.
    const bool exactlyShift = modifiers.shift && !modifiers.ctrl && !modifiers.alt;
    // Codes 48 to 57 follow the digits, so 53 - 48 gives Digit5, with Shift held too.
    if (virtualKey >= Vk0 && virtualKey <= Vk9) return digitCommand(virtualKey - Vk0);
    // Alt is excluded because Windows reports AltGr as Ctrl+Alt, and AltGr with a letter may type
    // a character on some layouts.
    if ((virtualKey == VkC || virtualKey == VkV) && modifiers.ctrl && !modifiers.alt)
        return virtualKey == VkC ? Command::Copy : Command::Paste;
    // These codes arrive with Num Lock on; with it off, Windows sends the navigation codes
    // instead, so numpad 0 acts as Insert.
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
    // Both characters mean the decimal key; the engine inserts its own decimalSeparator whichever
    // was typed.
    case U',':
    case U'.': return Command::Comma;
    default: return Command::None;
    }
    // clang-format on
}

// Mirrors keyCommand by hand: a key changed there has to be changed here as well, or the spoken
// shortcut names the wrong key.
const char* commandShortcut(Command command) {
    static const char* const digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    const int digit = static_cast<int>(command) - static_cast<int>(Command::Digit0);
    if (digit >= 0 && digit <= 9) return digits[digit];
    // clang-format off
    switch (command) {
    case Command::Comma: return ",";
    case Command::Equals: return "Enter";
    case Command::Add: return "+";
    case Command::Subtract: return "-";
    case Command::Multiply: return "*";
    case Command::Divide: return "/";
    case Command::Percent: return "End";
    case Command::Square: return "Home";
    case Command::Positive: return "Page Up";
    case Command::Negative: return "Page Down";
    case Command::Store: return "Insert";
    case Command::Recall: return "Shift+Insert";
    case Command::Clear: return "Delete";
    case Command::ClearAll: return "Shift+Delete";
    case Command::Backspace: return "Backspace";
    case Command::Euro: return "F2";
    case Command::Dm: return "F3";
    case Command::Help: return "F1";
    case Command::Hide: return "Escape";
    case Command::Copy: return "Ctrl+C";
    case Command::Paste: return "Ctrl+V";
    // Left for None and PlusMinus; keyCommand gives PlusMinus for no key.
    default: return "";
    }
    // clang-format on
}

}  // namespace quib::calculator
