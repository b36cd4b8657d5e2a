#pragma once
// The calculator's arithmetic on one display text. It knows nothing of windows:
// the window runs an operation and then shows displayText.
#include <cstdint>
#include <string>

#include "calculator/core/number_text.h"

namespace quib::calculator {

class CalculatorEngine {
public:
    enum Operator : std::uint8_t { None = 0, Add = 1, Subtract = 2, Multiply = 3, Divide = 4 };

    std::string displayText = "0";
    Extended accumulator = 0;
    std::uint8_t pendingOperator = None;
    Extended memory = 0;
    // The regional decimal separator; the window sets it at start and on changed settings.
    char decimalSeparator = ',';

    void zahl0() { digit('0'); }
    void zahl1() { digit('1'); }
    void zahl2() { digit('2'); }
    void zahl3() { digit('3'); }
    void zahl4() { digit('4'); }
    void zahl5() { digit('5'); }
    void zahl6() { digit('6'); }
    void zahl7() { digit('7'); }
    void zahl8() { digit('8'); }
    void zahl9() { digit('9'); }
    void komma();
    void plusminus();
    void positiv();
    void negativ();
    void plus() { applyOperator(Add); }
    void minus() { applyOperator(Subtract); }
    void mal() { applyOperator(Multiply); }
    void durch() { applyOperator(Divide); }
    void gleich();
    void prozent();
    void xhoch2();
    void loeschen();
    void allesloeschen();
    void speichern();
    void abrufen();

    Extended displayValue() const { return parseNumber(displayText, decimalSeparator); }
    void show(Extended value) { displayText = formatNumber(value, decimalSeparator); }

private:
    void digit(char d);
    void applyOperator(Operator op);
};

}  // namespace quib::calculator
