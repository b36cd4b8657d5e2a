#include "ui/text.h"

#include <gtest/gtest.h>

namespace quib::ui {
namespace {

TEST(Text, Utf8AndUtf16RoundTrip) {
    const std::pair<std::string, std::wstring> cases[] = {
        {"", L""},
        {"QuibCalc V1.0      ", L"QuibCalc V1.0      "},
        {"x\xC2\xB2", L"x\u00B2"},
        {"\xC3\x96S|\xC3\x96S", L"\u00D6S|\u00D6S"},
        {"C:\\Programme\\\xE2\x82\xAC", L"C:\\Programme\\\u20AC"},
        {"\xF0\x9F\x98\x80", L"\U0001F600"},  // a surrogate pair
    };
    for (const auto& [utf8, utf16] : cases) {
        EXPECT_EQ(widen(utf8), utf16) << utf8;
        EXPECT_EQ(narrow(utf16), utf8) << utf8;
    }
}

}  // namespace
}  // namespace quib::ui
