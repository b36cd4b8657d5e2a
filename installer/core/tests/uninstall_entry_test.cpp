/*
 * Pins down the values computed for the uninstall key: the date text and the full list of names
 * with their data. The list is compared whole, so a missing, extra or reordered value fails the
 * test, and so does a number where a text belongs.
 */
#include "installer/core/uninstall_entry.h"

#include <gtest/gtest.h>

namespace quib::installer {
namespace {

TEST(UninstallEntry, InstallDateIsYearMonthDay) {
    EXPECT_EQ(installDate(2027, 1, 3), "20270103");
    EXPECT_EQ(installDate(1999, 12, 31), "19991231");
}

TEST(UninstallEntry, ValuesOfAnInstallation) {
    using Data = std::variant<std::string, std::uint32_t>;
    const std::string folder = "C:\\Program Files\\Quib\\QuibCalc";
    struct Case {
        std::uint64_t bytes;
        std::uint32_t kilobytes;  // rounded up
    };
    // The sizes sit on the edges of the rounding: 1 and 1024 bytes both give 1, 1025 gives 2. 1ULL
    // << 45 bytes are 2^35 kilobytes, more than 32 bits hold, so the largest value is expected.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{1024, 1}, Case{1025, 2}, Case{1ULL << 45, UINT32_MAX}}) {
        const std::vector<std::pair<std::string, Data>> expected = {
            {"DisplayName", Data(std::string("Quib Calculator"))},
            {"DisplayVersion", Data(std::string("1.0.0.0"))},
            {"Publisher", Data(std::string("Quib"))},
            {"InstallLocation", Data(folder)},
            {"DisplayIcon", Data(folder + "\\QuibCalculator.exe,0")},
            {"UninstallString", Data("\"" + folder + "\\uninstall.exe\"")},
            {"QuietUninstallString", Data("\"" + folder + "\\uninstall.exe\" /quiet")},
            {"EstimatedSize", Data(c.kilobytes)},
            {"InstallDate", Data(std::string("20270103"))},
            {"NoModify", Data(std::uint32_t{1})},
            {"NoRepair", Data(std::uint32_t{1})},
        };
        std::vector<std::pair<std::string, Data>> values;
        for (const auto& value : uninstallValues(folder, c.bytes, "20270103"))
            values.emplace_back(value.name, value.data);
        EXPECT_EQ(values, expected) << c.bytes;
    }
}

}  // namespace
}  // namespace quib::installer
