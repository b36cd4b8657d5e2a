#pragma once
// The calculator's arithmetic on one display text. It knows nothing of windows:
// the window runs an operation and then shows displayText.
#include <cstddef>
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
    // Backspace: the last character of the number being typed goes; a number left empty,
    // or with only its sign, becomes "0". Nothing on a result or an error.
    void backspace();
    // Takes text as a number: when parseNumber reads it, the display shows its value as a
    // result is shown, and backspace may go on with it as with a number being typed. Throws
    // ConversionFailure otherwise, and AppError(TooLongForANumber) at once for a text longer
    // than MaxEnteredLength; either leaves the display as it was.
    void enterNumber(const std::string& text);
    // The regional decimal separator has changed: a number in the display is written with
    // the new one, so that the next operation reads it. Any other text stays as it is.
    void changeDecimalSeparator(char separator);

    // Far longer than any number the display shows (at most 23 characters: a sign, 15
    // digits, the separator and an exponent of four digits with its sign).
    static constexpr std::size_t MaxEnteredLength = 40;

    Extended displayValue() const { return parseNumber(displayText, decimalSeparator); }
    // A computed value in the display.
    void show(Extended value) {
        displayText = formatNumber(value, decimalSeparator);
        typing_ = false;
    }

private:
    void digit(char d);
    void applyOperator(Operator op);
    void showError();

    // The display holds a number being typed (digits, the separator, a sign), not a
    // computed one: only such a number loses characters to backspace.
    bool typing_ = true;
};

}  // namespace quib::calculator
