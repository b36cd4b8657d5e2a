// The calculator computes in 64-bit precision even when code loaded into it has set the
// x87 unit to 53 bits: a DLL hooked into its thread does so each time it takes a message,
// that is before every key.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/calculator/calculator.h"

namespace quib::test {
namespace {

TEST(PrecisionTest, KeysComputeInExtendedPrecisionAfterADllSetDoublePrecision) {
    // Each result differs when the steps run in 53-bit precision: there, 10^16 + 1 is
    // read as 10^16, the squares lose their last digit, and the conversion's tie of
    // 2363620,555 rounds the other way.
    const struct {
        const char* keys;  // the notation of Calculator::typeKeys
        const wchar_t* shows;
    } cases[] = {
        {"10000000000000001-10000000000000000=", L"1"},
        {"1.1^^^^^", L"21,1137767453526"},
        {"1208500D", L"2363620,56"},
    };
    ProgramFolder folder;
    Calculator calculator(folder);
    calculator.activate();
    const ThreadHook hook(calculator, kDoublePrecisionHook);
    calculator.typeKeys("A");
    ASSERT_TRUE(hasLoaded(calculator.process, kThreadHooksLibrary));
    for (const auto& c : cases) {
        calculator.typeKeys("=A");
        calculator.typeKeys(c.keys);
        EXPECT_EQ(calculator.displayText(), c.shows) << c.keys;
    }
}

}  // namespace
}  // namespace quib::test
