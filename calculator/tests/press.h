/*
 * Lets a test write a calculation as the buttons a user would press. Each name runs one engine
 * method before the next is read, and all state stays in the engine, so a second call carries on
 * where the first ended.
 */
#pragma once
// Runs a sequence of button names, separated by blanks, on an engine:
// digits, ".", "+/-", "+", "-", "x", "/", "=", "%", "sq", "C", "AC", "ST", "RC", "PgUp", "PgDn".
#include <sstream>
#include <stdexcept>
#include <string>

#include "calculator/engine.h"

namespace quib::testing {

inline void press(CalculatorEngine& engine, const std::string& buttons) {
    std::istringstream in(buttons);
    std::string b;
    // Any run of blanks separates names, and an empty string presses nothing. Digits need blanks
    // too: "1 2" enters two digits, while "12" is one unknown name and throws, with the presses
    // before it already done.
    while (in >> b) {
        if (b.size() == 1 && b[0] >= '0' && b[0] <= '9') {
            // Indexed by the digit's value, so the order must stay zahl0 to zahl9: '7' - '0' is 7,
            // which picks zahl7.
            void (CalculatorEngine::*digits[])() = {&CalculatorEngine::zahl0, &CalculatorEngine::zahl1,
                &CalculatorEngine::zahl2, &CalculatorEngine::zahl3, &CalculatorEngine::zahl4, &CalculatorEngine::zahl5,
                &CalculatorEngine::zahl6, &CalculatorEngine::zahl7, &CalculatorEngine::zahl8, &CalculatorEngine::zahl9};
            (engine.*digits[b[0] - '0'])();
        } else if (b == ".") engine.komma();
        else if (b == "+/-") engine.plusminus();
        else if (b == "+") engine.plus();
        else if (b == "-") engine.minus();
        else if (b == "x") engine.mal();
        else if (b == "/") engine.durch();
        else if (b == "=") engine.gleich();
        else if (b == "%") engine.prozent();
        else if (b == "sq") engine.xhoch2();
        else if (b == "C") engine.loeschen();
        else if (b == "AC") engine.allesloeschen();
        else if (b == "ST") engine.speichern();
        else if (b == "RC") engine.abrufen();
        else if (b == "PgUp") engine.positiv();
        else if (b == "PgDn") engine.negativ();
        else throw std::invalid_argument("unknown button " + b);
    }
}

}  // namespace quib::testing
