#pragma once
// A folder that cannot be written, as the program folder below Program Files is to a
// standard user: the folder and everything in it made immutable (chattr +i, which binds
// root too) and made writable again when this ends. Needs the rights of root.
#include <string>

namespace quib::test {

class ReadOnlyFolder {
public:
    // Throws when the folder can still be written afterwards.
    explicit ReadOnlyFolder(std::wstring folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    std::wstring folder_;
    std::string unixFolder_;
};

// A link at `link` to the folder or file `target`, removed (the link alone) when this ends.
// Wine has no junctions; it follows a Unix symbolic link as Windows follows a junction, and
// reports a link to a folder as a reparse point.
class HostLink {
public:
    HostLink(const std::wstring& link, const std::wstring& target);
    ~HostLink();
    HostLink(const HostLink&) = delete;
    HostLink& operator=(const HostLink&) = delete;

private:
    std::string unixLink_;
};

// Whether a new file can be created in folder; the file tried is removed again.
bool canCreateFileIn(const std::wstring& folder);

}  // namespace quib::test
