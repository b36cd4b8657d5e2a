#pragma once
// The copy's file interface and the directory operations on the real file system,
// made for a process with administrator rights in folders a user may have prepared:
// no link is followed, and what it makes outside Program Files only administrators
// can change.
#include <windows.h>

#include "installer/core/directories.h"
#include "installer/core/file_copy.h"

namespace quib::installer {

// The code a failed file operation reports: the system's, except that a full
// medium, however the system words it, is io::DiskFull.
int fileErrorCode(unsigned long systemError);

// A full path, at any length: the current folder of a drive for "C:", the
// process's for a relative one.
std::string fullPath(const std::string& path);

// The first folder on the way to the full folder path that is a link (a junction, a
// symbolic link, any reparse point); empty when there is none.
std::string firstLinkOnPath(const std::string& path);
// Throws AppError(InOut, link, io::LinkInTheWay) for the first link on the way.
void refuseLinksOnPath(const std::string& path);

// Whether the full path lies in the system's Program Files folder, whose rights let
// only administrators change what is made in it.
bool liesInProgramFiles(const std::string& path);

class Win32FileStreams : public FileStreams {
public:
    std::unique_ptr<ReadStream> openExisting(const std::string& path) override;
    // The file is written under a name of its own beside path and takes path's name
    // when closed, replacing a file or a link there (the link, not what it points to).
    std::unique_ptr<WriteStream> createEmpty(const std::string& path) override;
};

class Win32Directories : public DirectoryOps {
public:
    // ownRights: each folder made gets rights of its own, not its parent's:
    // administrators and the system change it, users read and run what is in it.
    explicit Win32Directories(bool ownRights);
    ~Win32Directories();
    Win32Directories(const Win32Directories&) = delete;
    Win32Directories& operator=(const Win32Directories&) = delete;
    bool directoryExists(const std::string& path) override;
    void createDirectory(const std::string& path) override;

private:
    PSECURITY_DESCRIPTOR ownRights_ = nullptr;
};

// A file held open so that no one can write, rename or delete it while this lives,
// checked to hold exactly the bytes of the reference file. Throws AppError(ProcessStart)
// when it does not, and a file error when either cannot be read.
class HeldCopy {
public:
    HeldCopy(const std::string& path, const std::string& reference);
    ~HeldCopy();
    HeldCopy(const HeldCopy&) = delete;
    HeldCopy& operator=(const HeldCopy&) = delete;

private:
    HANDLE file_;
};

}  // namespace quib::installer
