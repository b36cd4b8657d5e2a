#pragma once
// The copy's file interface and the directory operations on the real file system,
// made for a process with administrator rights in folders a user may have prepared:
// no link is followed, no folder anyone else can change is written into, and what it
// makes outside Program Files only administrators can change.
#include <windows.h>

#include <string>
#include <vector>

#include "installer/core/directories.h"
#include "installer/core/file_copy.h"

namespace quib::installer {

// The code a failed file operation reports: the system's, except that a full
// medium, however the system words it, is io::DiskFull.
int fileErrorCode(unsigned long systemError);

// Where the system says an open file or folder is, as a plain path without a trailing
// backslash ("C:" for the root of C:). Throws a file error naming path when it cannot say.
std::wstring finalPath(HANDLE object, const std::string& path);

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

// A file held open for reading, shared for reading only, so that no one can write,
// rename or delete it while this lives.
class HeldFile {
public:
    // Opens the file at path. Throws a file error when it cannot.
    explicit HeldFile(const std::string& path);
    HeldFile(HANDLE file, std::string path) : file_(file), path_(std::move(path)) {}
    HeldFile(HeldFile&& other) noexcept : file_(other.file_), path_(std::move(other.path_)) {
        other.file_ = INVALID_HANDLE_VALUE;
    }
    HeldFile& operator=(HeldFile&&) = delete;
    ~HeldFile();
    const std::string& path() const { return path_; }
    // Whether both hold the same bytes, each read from its start. Throws a file error
    // when either cannot be read.
    bool sameBytesAs(const HeldFile& other) const;

private:
    HANDLE file_;
    std::string path_;
};

// The destination of an installation, held from its check to the installation's end.
// Every folder from the protected one the destination lies in (Program Files, or the
// root of its volume) down to the destination and the subfolders it writes into is
// opened once, inside the folder before it, and kept open without delete sharing: no one
// can rename, remove or replace it while this lives. Files are made and renamed inside
// these folders' handles, never through a path that could lead elsewhere meanwhile.
class HeldDestination : public FileStreams, public DirectoryOps {
public:
    // destination: a full folder path; subfolders: names of folders inside it. Holds what
    // exists of the way, each folder checked to be no link and one that only
    // administrators can change. Throws AppError(InOut, folder, io::LinkInTheWay),
    // AppError(UnprotectedFolder, folder), or a file error naming the folder.
    HeldDestination(const std::string& destination, const std::vector<std::string>& subfolders);
    ~HeldDestination();
    HeldDestination(const HeldDestination&) = delete;
    HeldDestination& operator=(const HeldDestination&) = delete;

    // Whether the folder of the way existed when it was held, or has been made since.
    bool directoryExists(const std::string& path) override;
    // Makes the missing folder of the way inside its held parent and holds it: outside
    // Program Files with rights of its own (administrators and the system change it, users
    // read and run what is in it). Throws AppError(InOut, path, io::AlreadyExists) when
    // anything has the name by now, which this does not follow, and a file error otherwise.
    void createDirectory(const std::string& path) override;

    // A file of the medium, by its path.
    std::unique_ptr<ReadStream> openExisting(const std::string& path) override;
    // A file in one of the held folders, written under a name of its own beside its
    // target and given the target's name when closed, replacing a file or a link there
    // (the link, not what it points to).
    std::unique_ptr<WriteStream> createEmpty(const std::string& path) override;
    // A file in one of the held folders, held for reading; no link is followed.
    HeldFile holdFile(const std::string& path) const;
    // Whether anything has the name of path in its held folder (a link counts, unfollowed).
    bool fileExists(const std::string& path) const;
    // Throws AppError(InUse, path) when the file at path is open in a way that keeps it
    // from being replaced; a missing file can be made.
    void checkReplaceable(const std::string& path) const;
    // Removes what stopped copies left beside the files at paths (temporaryName's names),
    // each by its name in its held folder. Throws AppError(InOut, leftover,
    // io::LinkInTheWay) for a link, which is not followed, and a file error naming
    // a leftover that cannot be removed.
    void removeLeftovers(const std::vector<std::string>& paths) const;
    // Removes the file in one of the held folders, where there is one. Throws
    // AppError(InOut, path, io::LinkInTheWay) for a link there, which stays as it is, and a
    // file error otherwise (a file in use).
    void removeFile(const std::string& path);
    // Removes one of the held folders (not the protected one) when it holds nothing; it is
    // no longer held afterwards either way. Throws as removeFile.
    void removeDirectoryIfEmpty(const std::string& path);

private:
    struct Folder {
        std::string path;
        HANDLE handle;  // null while the folder is missing
    };
    void release() noexcept;
    // The held folder whose path is folder; throws AppError(InOut, folder,
    // io::PathNotFound) when none is.
    const Folder& heldFolder(const std::string& folder) const;
    // The folder and the name of a file in one of the held folders.
    std::pair<const Folder*, std::wstring> placeOf(const std::string& path) const;

    std::vector<Folder> folders_;  // the protected folder first, each inside the one before
    PSECURITY_DESCRIPTOR ownRights_ = nullptr;
};

}  // namespace quib::installer
