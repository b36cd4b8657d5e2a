#pragma once
// Conversions between the UTF-8 texts of the portable code and the UTF-16 texts of Win32.
#include <string>

namespace quib::ui {

std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& utf16);

}  // namespace quib::ui
