#pragma once
// Conversions between the programs' wide texts and the UTF-8 of test messages.
#include <string>

namespace quib::test {

std::string narrow(const std::wstring& text);
std::wstring widen(const std::string& text);

}  // namespace quib::test
