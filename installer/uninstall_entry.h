#pragma once
// The installation's entry in the system's list of installed programs.
#include <cstdint>
#include <string>

namespace quib::installer {

// Writes the uninstall key (UninstallKey, in the 32-bit view) of the installation in the
// full folder path destination, of copiedBytes, dated today. Throws a file error naming
// the key when it cannot.
void writeUninstallEntry(const std::string& destination, std::uint64_t copiedBytes);

}  // namespace quib::installer
