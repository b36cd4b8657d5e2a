#include "installer/core/directories.h"

namespace quib::installer {

void createDirectoryWithParents(DirectoryOps& ops, std::string path) {
    if (!path.empty() && path.back() == '\\') path.pop_back();
    if (path.size() < 3 || ops.directoryExists(path)) return;
    // Searched in front of the last character, so a path ending in ":" has no parent.
    const auto separator = path.find_last_of("\\:", path.size() - 2);
    if (separator != std::string::npos) createDirectoryWithParents(ops, path.substr(0, separator + 1));
    ops.createDirectory(path);
}

}  // namespace quib::installer
