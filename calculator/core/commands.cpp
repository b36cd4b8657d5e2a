#include "calculator/core/commands.h"

#include "calculator/core/currency.h"

namespace quib::calculator {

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
    case Command::None:
    case Command::Help:
    case Command::Hide:
    case Command::Copy:
    case Command::Paste: break;
    }
    // clang-format on
}

}  // namespace quib::calculator
