/*
 * Carries out key presses on the display text, which doubles as the operand: it is parsed when an
 * operation needs its value, and show writes a result back as text. An operator parks that value
 * in accumulator and gleich later combines it with what the display then holds, so a chain runs
 * from left to right. Unreadable text becomes ERROR in gleich, prozent and xhoch2, while
 * applyOperator and speichern let ConversionFailure reach the caller.
 */
#include "calculator/core/engine.h"

#include <algorithm>
#include <cmath>

#include "common/errors.h"

namespace quib::calculator {

namespace {

// The 80-bit value nearest to 0.01; percent multiplies by it rather than dividing by 100.
constexpr Extended OneHundredth = 0.01L;

// A sign, then digits and separators only: a number as the keys type it.
bool isTypedNumber(const std::string& text, char separator) {
    const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        if ((text[i] < '0' || text[i] > '9') && text[i] != separator) return false;
    }
    return true;
}

}  // namespace

void CalculatorEngine::digit(char d) {
    typing_ = true;
    if (displayText == "0")
        displayText = d;
    else
        displayText += d;
}

void CalculatorEngine::komma() {
    typing_ = true;
    if (displayText.find(decimalSeparator) == std::string::npos) displayText += decimalSeparator;
}

void CalculatorEngine::plusminus() {
    // A plain 0 takes no sign, but "0," does and becomes "-0,". typing_ stays as it is, so a
    // result with its sign changed is still closed to backspace.
    if (displayText == "0") return;
    if (!displayText.empty() && displayText[0] == '-')
        displayText.erase(0, 1);
    else
        displayText.insert(0, 1, '-');
}

void CalculatorEngine::positiv() {
    if (!displayText.empty() && displayText[0] == '-') displayText.erase(0, 1);
}

void CalculatorEngine::negativ() {
    if (displayText != "0" && (displayText.empty() || displayText[0] != '-')) displayText.insert(0, 1, '-');
}

void CalculatorEngine::applyOperator(Operator op) {
    // Finishes the earlier operation first: 2 + 3 x 4 = gives 20. If that ends in ERROR,
    // displayValue throws on the next line, with pendingOperator already None and accumulator
    // unchanged.
    if (pendingOperator != None) gleich();
    accumulator = displayValue();
    pendingOperator = op;
    displayText = "0";
    typing_ = true;
}

void CalculatorEngine::gleich() {
    if (pendingOperator == None) return;
    const std::uint8_t op = pendingOperator;
    // Cleared before anything can fail, so an error leaves no operation behind and a second =
    // changes nothing.
    pendingOperator = None;
    Extended b = 0;
    try {
        b = displayValue();
    } catch (const ConversionFailure&) {
        showError();
        return;
    }
    Extended r = 0;
    // clang-format off
    switch (op) {
    case Add: r = accumulator + b; break;
    case Subtract: r = accumulator - b; break;
    case Multiply: r = accumulator * b; break;
    case Divide:
        if (b == 0) {  // division by zero, or 0 / 0
            showError();
            return;
        }
        r = accumulator / b;
        break;
    }
    // clang-format on
    const double result = toDouble(r);
    if (!std::isfinite(result)) {  // beyond the 80-bit range, or beyond the double range once rounded
        showError();
        return;
    }
    show(result);
}

void CalculatorEngine::prozent() {
    try {
        show(displayValue() * OneHundredth);
    } catch (const ConversionFailure&) {
        showError();
    }
}

void CalculatorEngine::xhoch2() {
    Extended x = 0;
    try {
        x = displayValue();
    } catch (const ConversionFailure&) {
        showError();
        return;
    }
    const Extended square = x * x;
    // Checked against the 80-bit range only, unlike gleich: 1E2466 squared still shows 1E4932.
    if (std::isinf(square))
        showError();
    else
        show(square);
}

// Keeps accumulator, memory and the pending operation: 5 + 3 C 4 = gives 9.
void CalculatorEngine::loeschen() {
    displayText = "0";
    typing_ = true;
}

void CalculatorEngine::allesloeschen() {
    displayText = "0";
    typing_ = true;
    accumulator = 0;
    memory = 0;
    pendingOperator = None;
}

void CalculatorEngine::speichern() { memory = displayValue(); }

void CalculatorEngine::abrufen() { show(memory); }

void CalculatorEngine::backspace() {
    // typing_ alone is not enough: a digit typed after the result 1E256 sets it and gives 1E2565,
    // whose E keeps the text from being shortened.
    if (!typing_ || !isTypedNumber(displayText, decimalSeparator)) return;
    displayText.pop_back();
    if (displayText.empty() || displayText == "-") displayText = "0";
}

void CalculatorEngine::enterNumber(const std::string& text) {
    if (text.size() > MaxEnteredLength) throw AppError(ErrorKind::TooLongForANumber, {});
    displayText = formatNumber(parseNumber(text, decimalSeparator), decimalSeparator);
    typing_ = true;
}

void CalculatorEngine::changeDecimalSeparator(char separator) {
    if (separator == decimalSeparator) return;
    bool isNumber = true;
    try {
        displayValue();
    } catch (const ConversionFailure&) {
        isNumber = false;
    }
    // Must come before the new separator is stored, since displayValue reads with the old one.
    if (isNumber) std::replace(displayText.begin(), displayText.end(), decimalSeparator, separator);
    decimalSeparator = separator;
}

void CalculatorEngine::showError() {
    displayText = "ERROR";
    typing_ = false;
}

}  // namespace quib::calculator
