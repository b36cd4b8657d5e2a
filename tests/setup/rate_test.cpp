// Typing rates: every change of the box's text is taken at once, and the held rate is the
// last text that was a whole number of 32 bits.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/setup/setup_session.h"

namespace quib::test {
namespace {

struct Key {
    wchar_t key;                  // '\b' is Backspace
    const char* error = nullptr;  // the error box it raises, if any
};

struct RateCase {
    const char* name;
    long long country;
    std::vector<Key> keys;                // typed over the selected text of the box
    std::optional<std::int32_t> written;  // the country's rate in the file after OK, none: unchanged
};

void PrintTo(const RateCase& c, std::ostream* out) { *out << c.name; }

class Typing : public testing::TestWithParam<RateCase> {};

TEST_P(Typing, HoldsTheLastWholeNumber) {
    const RateCase& c = GetParam();
    SettingsValues file;
    file.country = c.country;
    SetupSession setup(settingsText(file));
    setup.waitForWindow();
    setup.selectRateText();
    std::wstring typed;
    for (const Key& key : c.keys) {
        setup.type(key.key, key.error ? std::optional<std::string>(key.error) : std::nullopt);
        if (key.key == L'\b') {
            typed.pop_back();
        } else {
            typed += key.key;
        }
        EXPECT_EQ(setup.rate(), typed) << "the box keeps the text as typed";
    }
    setup.pressOkAndWait();
    if (c.written) file.rate(static_cast<int>(c.country)) = *c.written;
    EXPECT_EQ(setup.settingsFile(), settingsText(file));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    RateBox, Typing,
    testing::Values(
        RateCase{"whole_number", 2, {{'2'}, {'5'}, {'0'}, {'0'}, {'0'}, {'0'}, {'0'}}, 2500000},
        RateCase{"decimal_point",
                 2,
                 {{'1'}, {'2'}, {'.', "'12.' is not a valid integer value."}, {'5', "'12.5' is not a valid integer value."}},
                 12},
        RateCase{"deleting_every_digit",
                 3,
                 {{'1'}, {'2'}, {'3'}, {'\b'}, {'\b'}, {'\b', "'' is not a valid integer value."}},
                 1},
        RateCase{"largest", 4, {{'2'}, {'1'}, {'4'}, {'7'}, {'4'}, {'8'}, {'3'}, {'6'}, {'4'}, {'7'}}, 2147483647},
        RateCase{"one_beyond_the_largest",
                 4,
                 {{'2'}, {'1'}, {'4'}, {'7'}, {'4'}, {'8'}, {'3'}, {'6'}, {'4'},
                  {'8', "'2147483648' is not a valid integer value."}},
                 214748364},
        RateCase{"negative", 5, {{'-', "'-' is not a valid integer value."}, {'5'}}, -5},
        RateCase{"zero", 5, {{'0'}}, 0},
        RateCase{"blanks",
                 6,
                 {{' ', "' ' is not a valid integer value."}, {'7'}, {' ', "' 7 ' is not a valid integer value."}},
                 7},
        RateCase{"hexadecimal", 7, {{'$', "'$' is not a valid integer value."}, {'1'}, {'F'}}, 31},
        // The Euro's rate is taken but never written: its line is always "EUR=1000000".
        RateCase{"euro", 0, {{'5'}}, std::nullopt},
        // No country and no rate entry: the text is still checked, and nothing is held.
        RateCase{"beyond_the_country_table", 30, {{'5'}, {'x', "'5x' is not a valid integer value."}}, std::nullopt}),
    [](const testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(RateBox, EachCountryKeepsItsHeldRate) {
    SettingsValues file;
    SetupSession setup(settingsText(file));
    setup.waitForWindow();
    setup.selectRateText();
    for (wchar_t key : std::wstring(L"111")) setup.type(key);
    setup.type(L'.', "'111.' is not a valid integer value.");

    pressKey(VK_TAB, Modifier::Shift);
    setup.type(L'F');
    setup.type(L'F');
    ASSERT_EQ(setup.selectedCountry(), L"France");
    EXPECT_EQ(setup.rate(), L"6559570");
    setup.selectRateText();
    for (wchar_t key : std::wstring(L"222")) setup.type(key);

    pressKey(VK_TAB, Modifier::Shift);
    setup.type(L'G');
    ASSERT_EQ(setup.selectedCountry(), L"Greece");
    EXPECT_EQ(setup.rate(), L"340750000");
    setup.type(L'G');
    ASSERT_EQ(setup.selectedCountry(), L"Germany");
    EXPECT_EQ(setup.rate(), L"111");
    setup.pressOkAndWait();
    file.rate(2) = 111;
    file.rate(4) = 222;
    EXPECT_EQ(setup.settingsFile(), settingsText(file));
}

}  // namespace
}  // namespace quib::test
