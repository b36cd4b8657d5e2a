/*
 * Creates or opens one registry key under HKEY_LOCAL_MACHINE and writes the installation's values
 * into it, a number as REG_DWORD and a text as REG_SZ. The registry calls hand on their status
 * codes, and a single check at the end turns the first failure into an AppError, after an opened
 * key has been closed.
 */
#include "installer/uninstall_entry.h"

#include <windows.h>

#include "common/errors.h"
#include "installer/core/installation.h"
#include "installer/core/uninstall_entry.h"
#include "ui/text.h"

namespace quib::installer {

namespace {

LSTATUS setValue(HKEY key, const UninstallValue& value) {
    const std::wstring name = ui::widen(value.name);
    if (const auto* number = std::get_if<std::uint32_t>(&value.data)) {
        const DWORD data = *number;
        return RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
    }
    const std::wstring text = ui::widen(std::get<std::string>(value.data));
    // The size is in bytes and includes the closing null: a text of 3 characters is passed as (3 +
    // 1) * 2 = 8.
    return RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1) * DWORD{sizeof(wchar_t)});
}

}  // namespace

void writeUninstallEntry(const std::string& destination, std::uint64_t copiedBytes) {
    SYSTEMTIME today{};
    GetLocalTime(&today);
    const std::string keyName = "HKEY_LOCAL_MACHINE\\" + ui::narrow(UninstallKey);
    HKEY key = nullptr;
    LSTATUS error = RegCreateKeyExW(HKEY_LOCAL_MACHINE, UninstallKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                    KEY_SET_VALUE | KEY_WOW64_32KEY, nullptr, &key, nullptr);
    if (error == ERROR_SUCCESS) {
        for (const auto& value :
             uninstallValues(destination, copiedBytes, installDate(today.wYear, today.wMonth, today.wDay))) {
            error = setValue(key, value);
            // Stops at the first failure; values written before it stay in the key.
            if (error != ERROR_SUCCESS) break;
        }
        RegCloseKey(key);
    }
    if (error != ERROR_SUCCESS) throw AppError(ErrorKind::InOut, keyName, static_cast<int>(error));
}

}  // namespace quib::installer
