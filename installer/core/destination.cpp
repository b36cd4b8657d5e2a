#include "installer/core/destination.h"

#include <algorithm>
#include <string_view>

namespace quib::installer {

std::string defaultDestination(const std::string& programFilesPath) {
    return programFilesPath + "\\" + ProductSubfolder;
}

std::string browseFolderOf(const std::string& destination) {
    const auto at = destination.find(ProductSubfolder);
    return at == std::string::npos ? std::string() : destination.substr(0, at);
}

std::string withProductSubfolder(const std::string& folder) {
    if (!folder.empty() && folder.back() == '\\') return folder + ProductSubfolder;
    return folder + "\\" + ProductSubfolder;
}

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The characters of folder names and the separators between them.
bool holdsOnlyNameCharacters(const std::string& text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || std::string_view("<>:\"|?*").find(c) != std::string_view::npos)
            return false;
    }
    return true;
}

// "\\server\share" at the front of path, with either separator.
bool beginsWithShare(const std::string& path) {
    if (path.size() < 2 || !isSeparator(path[0]) || !isSeparator(path[1])) return false;
    const auto serverEnd = std::find_if(path.begin() + 2, path.end(), isSeparator);
    if (serverEnd == path.begin() + 2 || serverEnd == path.end()) return false;
    const auto shareEnd = std::find_if(serverEnd + 1, path.end(), isSeparator);
    return shareEnd != serverEnd + 1;
}

}  // namespace

bool isFullFolderPath(const std::string& path) {
    if (path.size() >= 3 && isDriveLetter(path[0]) && path[1] == ':' && isSeparator(path[2]))
        return holdsOnlyNameCharacters(path.substr(2));
    return beginsWithShare(path) && holdsOnlyNameCharacters(path.substr(2));
}

std::string startupGroupName(const std::string& startupFolder) {
    const auto lastBackslash = startupFolder.rfind('\\');
    return lastBackslash == std::string::npos ? startupFolder : startupFolder.substr(lastBackslash + 1);
}

std::string expandEnvironmentVariables(const std::string& text, const EnvironmentLookup& lookup) {
    std::string expanded;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto open = text.find('%', at);
        const auto close = open == std::string::npos ? std::string::npos : text.find('%', open + 1);
        if (close == std::string::npos) {
            expanded += text.substr(at);
            break;
        }
        expanded += text.substr(at, open - at);
        const std::string name = text.substr(open + 1, close - open - 1);
        const auto value = name.empty() ? std::nullopt : lookup(name);
        if (value) {
            expanded += *value;
            at = close + 1;
        } else {
            // The closing sign may open the next name, as in "%unset%SET%".
            expanded += text.substr(open, close - open);
            at = close;
        }
    }
    return expanded;
}

}  // namespace quib::installer
