#pragma once
// What one key or button of the calculator asks for. A key and a button that do the same
// thing carry the same command, and one function runs it, so the same operation behaves
// alike from the mouse and from the keyboard.
#include "calculator/core/engine.h"

namespace quib::calculator {

// clang-format off
enum class Command {
    None,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Comma, PlusMinus, Equals, Add, Subtract, Multiply, Divide,
    Percent, Square, Positive, Negative,
    Store, Recall, Clear, ClearAll, Backspace,
    Euro, Dm,    // the conversions
    // The window's own: the help viewer, the strip beyond the screen edge, the clipboard.
    Help, Hide, Copy, Paste,
};
// clang-format on

constexpr Command digitCommand(int digit) { return static_cast<Command>(static_cast<int>(Command::Digit0) + digit); }

// Runs an operation of the engine, or a conversion at rate. The window's own commands and
// None do nothing here.
void runCommand(Command command, CalculatorEngine& engine, double rate);

// What a screen reader calls the button that sends the command ("Seven", "Plus"); empty
// for a command that no button sends or whose button's hint names it.
const char* commandName(Command command);

}  // namespace quib::calculator
