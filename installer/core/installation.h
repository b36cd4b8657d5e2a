#pragma once
// The names an installation is known by, shared by the installer, which makes
// them, and the uninstaller, which takes them away again.

namespace quib::installer {

// The start-up item's caption, and so the shortcut's name without ".lnk".
constexpr const char* ItemCaption = "QuibCalculator V1.0";
constexpr const char* CalculatorName = "QuibCalculator.exe";
constexpr const char* SetupName = "setup.exe";
constexpr const char* UninstallerName = "uninstall.exe";
// Below HKEY_LOCAL_MACHINE, in the 32-bit view (KEY_WOW64_32KEY).
constexpr const wchar_t* UninstallKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\QuibCalculator";

}  // namespace quib::installer
