/*
 * Routes one Command to a single engine operation or to a currency conversion, and supplies spoken
 * names for commands. runCommand keeps no state of its own: whatever changes is in the engine, and
 * exceptions from an operation pass straight to the caller. commandName never touches the engine,
 * so the two functions share only the Command values and their order.
 */
#include "calculator/core/commands.h"

#include "calculator/core/currency.h"

namespace quib::calculator {

// rate counts only for Euro and Dm. A caller has to expect exceptions: on a display reading ERROR,
// Store and Add end in ConversionFailure, since both read the display as a number.
void runCommand(Command command, CalculatorEngine& engine, double rate) {
    // clang-format off
    switch (command) {
    case Command::Digit0: engine.zahl0(); break;
    case Command::Digit1: engine.zahl1(); break;
    case Command::Digit2: engine.zahl2(); break;
    case Command::Digit3: engine.zahl3(); break;
    case Command::Digit4: engine.zahl4(); break;
    case Command::Digit5: engine.zahl5(); break;
    case Command::Digit6: engine.zahl6(); break;
    case Command::Digit7: engine.zahl7(); break;
    case Command::Digit8: engine.zahl8(); break;
    case Command::Digit9: engine.zahl9(); break;
    case Command::Comma: engine.komma(); break;
    case Command::PlusMinus: engine.plusminus(); break;
    case Command::Equals: engine.gleich(); break;
    case Command::Add: engine.plus(); break;
    case Command::Subtract: engine.minus(); break;
    case Command::Multiply: engine.mal(); break;
    case Command::Divide: engine.durch(); break;
    case Command::Percent: engine.prozent(); break;
    case Command::Square: engine.xhoch2(); break;
    case Command::Positive: engine.positiv(); break;
    case Command::Negative: engine.negativ(); break;
    case Command::Store: engine.speichern(); break;
    case Command::Recall: engine.abrufen(); break;
    case Command::Clear: engine.loeschen(); break;
    case Command::ClearAll: engine.allesloeschen(); break;
    case Command::Backspace: engine.backspace(); break;
    case Command::Euro: euro(engine, rate); break;
    case Command::Dm: dm(engine, rate); break;
    // Listed one by one instead of under default, so a compiler that warns about unhandled
    // enumerators can point at a newly added Command.
    case Command::None:
    case Command::Help:
    case Command::Hide:
    case Command::Copy:
    case Command::Paste: break;
    }
    // clang-format on
}

const char* commandName(Command command) {
    static const char* const digits[] = {"Zero", "One", "Two",   "Three", "Four",
                                         "Five", "Six", "Seven", "Eight", "Nine"};
    // Works because Digit0 to Digit9 are declared in a row: Digit7 gives 7, while None gives -1
    // and Comma gives 10, which go on to the switch.
    const int digit = static_cast<int>(command) - static_cast<int>(Command::Digit0);
    if (digit >= 0 && digit <= 9) return digits[digit];
    // clang-format off
    switch (command) {
    case Command::Comma: return "Decimal Separator";
    case Command::PlusMinus: return "Change Sign";
    case Command::Equals: return "Equals";
    case Command::Add: return "Plus";
    case Command::Subtract: return "Minus";
    case Command::Multiply: return "Times";
    case Command::Divide: return "Divided By";
    case Command::Percent: return "Percent";
    case Command::Square: return "Square";
    case Command::Euro: return "Convert to Euro";
    default: return "";
    }
    // clang-format on
}

}  // namespace quib::calculator
