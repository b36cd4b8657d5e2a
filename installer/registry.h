#pragma once
// The registry values the installer reads at start, read only.
#include <string>

namespace quib::installer {

// HKLM "SOFTWARE\Microsoft\Windows\Currentversion\" "ProgramFilesPath", its
// %variables% expanded; empty when missing.
std::string readProgramFilesPath();

// The "Startup" shell folder under HKLM, or under HKCU when the machine has
// none (current systems keep only "Common Startup" there); empty when missing.
std::string readStartupFolder();

}  // namespace quib::installer
