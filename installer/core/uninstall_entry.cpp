/*
 * Works out the names and data of an installation's uninstall entry from its folder, size and
 * date, without touching the registry.
 */
#include "installer/core/uninstall_entry.h"

#include <cstdio>

#include "installer/core/installation.h"

namespace quib::installer {

std::string installDate(int year, int month, int day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
    return text;
}

std::vector<UninstallValue> uninstallValues(const std::string& destination, std::uint64_t copiedBytes,
                                            const std::string& date) {
    // Quoted so that a folder with spaces stays one program path; the quiet command adds its
    // switch after the closing quote.
    const std::string uninstaller = "\"" + destination + "\\" + UninstallerName + "\"";
    // Rounds up: 1025 bytes give 2048 / 1024 = 2. Kept in 64 bits so that the cap below sees the
    // true size before the cast.
    const std::uint64_t kilobytes = (copiedBytes + 1023) / 1024;
    return {
        {"DisplayName", std::string(QUIB_PRODUCT)},
        {"DisplayVersion", std::string(QUIB_VERSION)},
        {"Publisher", std::string(QUIB_PUBLISHER)},
        {"InstallLocation", destination},
        {"DisplayIcon", destination + "\\" + CalculatorName + ",0"},
        {"UninstallString", uninstaller},
        {"QuietUninstallString", uninstaller + " /quiet"},
        {"EstimatedSize", static_cast<std::uint32_t>(kilobytes > UINT32_MAX ? UINT32_MAX : kilobytes)},
        {"InstallDate", date},
        {"NoModify", std::uint32_t{1}},
        {"NoRepair", std::uint32_t{1}},
    };
}

}  // namespace quib::installer
