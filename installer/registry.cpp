/*
 * Reads the two registry values through one helper, readText, which opens a key, fetches a text
 * value and closes the key again. A missing key, a missing value and a value of another type all
 * come out as an empty string, so callers test for emptiness and need no error handling.
 */
#include "installer/registry.h"

#include <windows.h>

#include <vector>

#include "installer/core/destination.h"
#include "ui/text.h"

namespace quib::installer {

namespace {

std::optional<std::string> environmentVariable(const std::string& name) {
    const std::wstring wideName = ui::widen(name);
    // The first call returns the size with the terminating null, the second the length without it;
    // the resize below drops the surplus character.
    const DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (size == 0) return std::nullopt;
    std::wstring value(size, L'\0');
    value.resize(GetEnvironmentVariableW(wideName.c_str(), value.data(), size));
    return ui::narrow(value);
}

// A text value, empty when the key or value is missing or holds no text.
std::string readText(HKEY root, const wchar_t* keyPath, const wchar_t* valueName) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return {};
    DWORD type = 0, size = 0;
    std::wstring value;
    if (RegQueryValueExW(key, valueName, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ)) {
        // size counts bytes, so it is divided into characters; the extra zeroed one ends the text
        // even when the stored value lacks its own terminator.
        std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
        if (RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) ==
            ERROR_SUCCESS)
            value = buffer.data();
    }
    RegCloseKey(key);
    const std::string text = ui::narrow(value);
    return type == REG_EXPAND_SZ ? expandEnvironmentVariables(text, environmentVariable) : text;
}

constexpr const wchar_t* ShellFolders = L"SOFTWARE\\Microsoft\\Windows\\Currentversion\\Explorer\\Shell Folders";

}  // namespace

std::string readProgramFilesPath() {
    return readText(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\Currentversion\\", L"ProgramFilesPath");
}

std::string readStartupFolder() {
    const std::string machine = readText(HKEY_LOCAL_MACHINE, ShellFolders, L"Startup");
    return machine.empty() ? readText(HKEY_CURRENT_USER, ShellFolders, L"Startup") : machine;
}

}  // namespace quib::installer
