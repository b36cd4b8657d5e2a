#pragma once
// Runs a sequence of button names, separated by blanks, on an engine, each through its
// command as the window sends it: digits, ".", "+/-", "+", "-", "x", "/", "=", "%", "sq",
// "C", "AC", "ST", "RC", "PgUp", "PgDn", "BS" (backspace).
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "calculator/core/commands.h"

namespace quib::calculator::test {

inline void press(CalculatorEngine& engine, const std::string& buttons) {
    // clang-format off
    static const std::map<std::string, Command> commands = {
        {".", Command::Comma},     {"+/-", Command::PlusMinus}, {"+", Command::Add},        {"-", Command::Subtract},
        {"x", Command::Multiply},  {"/", Command::Divide},      {"=", Command::Equals},     {"%", Command::Percent},
        {"sq", Command::Square},   {"C", Command::Clear},       {"AC", Command::ClearAll},  {"ST", Command::Store},
        {"RC", Command::Recall},   {"PgUp", Command::Positive}, {"PgDn", Command::Negative},
        {"BS", Command::Backspace},
    };
    // clang-format on
    std::istringstream in(buttons);
    std::string b;
    while (in >> b) {
        if (b.size() == 1 && b[0] >= '0' && b[0] <= '9') {
            runCommand(digitCommand(b[0] - '0'), engine, 0.0);
        } else if (const auto found = commands.find(b); found != commands.end()) {
            runCommand(found->second, engine, 0.0);
        } else {
            throw std::invalid_argument("unknown button " + b);
        }
    }
}

}  // namespace quib::calculator::test
