#pragma once
// The copy's file interface and the directory operations on the real file system.
#include "installer/core/directories.h"
#include "installer/core/file_copy.h"

namespace quib::installer {

// The code a failed file operation reports: the system's, except that a full
// medium, however the system words it, is io::DiskFull.
int fileErrorCode(unsigned long systemError);

// A full path, at any length: the current folder of a drive for "C:", the
// process's for a relative one.
std::string fullPath(const std::string& path);

class Win32FileStreams : public FileStreams {
public:
    std::unique_ptr<ReadStream> openExisting(const std::string& path) override;
    std::unique_ptr<WriteStream> createEmpty(const std::string& path) override;
    void remove(const std::string& path) override;
};

class Win32Directories : public DirectoryOps {
public:
    bool directoryExists(const std::string& path) override;
    void createDirectory(const std::string& path) override;
};

}  // namespace quib::installer
