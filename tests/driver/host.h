#pragma once
// The Linux host under Wine: its paths, its programs, and the symbolic links that stand
// in for the junctions a user can make on Windows (Wine follows them alike).
#include <string>
#include <vector>

namespace quib::test {

// The host's path of a file or folder, which need not exist yet.
std::string unixPath(const std::wstring& path);

// Runs a host program with its arguments and returns its exit status.
int runOnHost(const std::vector<std::string>& command);

// A symbolic link on the host at link, pointing to target (a file or folder, which need
// not exist). Throws when it cannot be made.
void makeHostLink(const std::wstring& link, const std::wstring& target);

// Removes a file or a folder tree on the host, following no link; nothing when it is missing.
void removeOnHost(const std::wstring& path);

}  // namespace quib::test
