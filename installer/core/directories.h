#pragma once
// Creation of the destination directory and its parents.
#include <string>

namespace quib::installer {

class DirectoryOps {
public:
    virtual bool directoryExists(const std::string& path) = 0;
    // Throws when the directory cannot be made.
    virtual void createDirectory(const std::string& path) = 0;

protected:
    ~DirectoryOps() = default;
};

// One trailing backslash is removed; a path of fewer than three characters, or
// one that exists, is left alone; otherwise the parent (up to and including
// the last backslash or colon before its last character) is created first,
// then the directory itself.
void createDirectoryWithParents(DirectoryOps& ops, std::string path);

}  // namespace quib::installer
