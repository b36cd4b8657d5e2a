#pragma once
// The values of an installation's entry in the system's list of installed programs,
// the uninstall key (UninstallKey, installation.h).
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace quib::installer {

struct UninstallValue {
    std::string name;
    std::variant<std::string, std::uint32_t> data;  // REG_SZ or REG_DWORD
};

// "YYYYMMDD".
std::string installDate(int year, int month, int day);

// The installation in the full folder path destination, of copiedBytes, made on date
// (installDate's form).
std::vector<UninstallValue> uninstallValues(const std::string& destination, std::uint64_t copiedBytes,
                                            const std::string& date);

}  // namespace quib::installer
