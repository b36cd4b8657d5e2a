#pragma once
// The integer values of the window-position file: decimal with an optional sign, or
// "0x"/"0X" followed by hexadecimal digits. Portable: no Windows headers.
#include <cstdint>
#include <optional>
#include <string_view>

namespace quib::ui {

// The value of text, or nothing when text is no integer of 32 bits. Hexadecimal values
// take all 32 bits, so "0xFFFFFFFF" is -1.
std::optional<std::int32_t> parsePosValue(std::string_view text);

}  // namespace quib::ui
