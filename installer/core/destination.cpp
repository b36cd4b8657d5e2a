/*
 * Works on path and variable texts alone; it does not ask the file system whether a folder exists.
 * Most functions cut a path into components at either separator and check or compare these.
 * plainFolderPath belongs before isFullFolderPath, which refuses a long form left unconverted.
 * foldersOnPath and wayTo then list the folders of a full path and yield nothing for text without
 * a drive or share root.
 */
#include "installer/core/destination.h"

#include <algorithm>
#include <string_view>

namespace quib::installer {

std::string defaultDestination(const std::string& programFilesPath) {
    return programFilesPath + "\\" + ProductSubfolder;
}

std::string browseFolderOf(const std::string& destination) {
    // The result keeps its trailing backslash: "C:\Apps\Quib\QuibCalc" gives "C:\Apps\", to which
    // withProductSubfolder adds no second one.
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

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The system takes these as devices in any folder, also with an extension or
// blanks after them: "C:\Quib\nul.txt" is the null device.
bool isDeviceName(std::string_view name) {
    // Only the text before the first dot counts: "nul.tar.gz" is tested as "NUL". Without a dot,
    // find gives npos and substr keeps the whole name.
    name = name.substr(0, name.find('.'));
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    std::string base;
    for (const char c : name) base += upper(c);
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL" || base == "CONIN$" || base == "CONOUT$")
        return true;
    return base.size() == 4 && (base.rfind("COM", 0) == 0 || base.rfind("LPT", 0) == 0) && base[3] >= '0' &&
           base[3] <= '9';
}

// The components of text between separators, empty ones left out.
std::vector<std::string_view> components(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = at;
        while (end < text.size() && !isSeparator(text[end])) ++end;
        // The parts are views into text: they must not outlive it, and foldersOnPath derives
        // offsets from their addresses.
        if (end > at) parts.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return parts;
}

// Where the folders below the drive or share begin: after "C:" or after
// "\\server\share"; npos for a path that is neither.
std::size_t rootLength(const std::string& path) {
    if (path.size() >= 2 && isDriveLetter(path[0]) && path[1] == ':') return 2;
    if (path.size() < 2 || !isSeparator(path[0]) || !isSeparator(path[1])) return std::string::npos;
    const auto serverEnd = std::find_if(path.begin() + 2, path.end(), isSeparator);
    if (serverEnd == path.end()) return std::string::npos;
    // For "\\server\share\Quib" this is 14, the index of the separator after the share; with
    // nothing after the share it is the whole length.
    return static_cast<std::size_t>(std::find_if(serverEnd + 1, path.end(), isSeparator) - path.begin());
}

// The characters of folder names and the separators between them.
bool holdsOnlyNameCharacters(const std::string& text) {
    for (const char c : text) {
        // The cast keeps bytes from 0x80 up, negative where char is signed, from being taken for
        // control characters.
        if (static_cast<unsigned char>(c) < 0x20 || std::string_view("<>:\"|?*").find(c) != std::string_view::npos)
            return false;
    }
    return true;
}

// "\\server\share" at the front of path, with either separator. The server names
// "." and "?" are the system's device and NT name spaces, no server.
bool beginsWithShare(const std::string& path) {
    if (path.size() < 2 || !isSeparator(path[0]) || !isSeparator(path[1])) return false;
    const auto serverEnd = std::find_if(path.begin() + 2, path.end(), isSeparator);
    if (serverEnd == path.begin() + 2 || serverEnd == path.end()) return false;
    const std::string_view server(&path[2], static_cast<std::size_t>(serverEnd - path.begin() - 2));
    if (server == "." || server == "?") return false;
    const auto shareEnd = std::find_if(serverEnd + 1, path.end(), isSeparator);
    return shareEnd != serverEnd + 1;
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i])) return false;
    }
    return true;
}

bool namesNoDevice(const std::string& path) {
    const auto parts = components(path);
    return std::none_of(parts.begin(), parts.end(), isDeviceName);
}

}  // namespace

bool isFullFolderPath(const std::string& path) {
    // The check starts at index 2 because the drive's colon is itself among the refused
    // characters; a second colon, as in "C:\a:b", is refused.
    if (path.size() >= 3 && isDriveLetter(path[0]) && path[1] == ':' && isSeparator(path[2]))
        return holdsOnlyNameCharacters(path.substr(2)) && namesNoDevice(path.substr(2));
    return beginsWithShare(path) && holdsOnlyNameCharacters(path.substr(2)) && namesNoDevice(path.substr(2));
}

std::string plainFolderPath(const std::string& path) {
    constexpr std::string_view longPrefix = "\\\\?\\";
    if (path.rfind(longPrefix, 0) != 0) return path;
    const std::string rest = path.substr(longPrefix.size());
    std::string plain;
    if (rest.size() >= 3 && isDriveLetter(rest[0]) && rest[1] == ':' && rest[2] == '\\')
        plain = rest;
    else if (rest.size() > 4 && sameNameIgnoringCase(std::string_view(rest).substr(0, 4), "UNC\\"))
        plain = "\\\\" + rest.substr(4);
    else
        return path;
    // Two characters are skipped, the "C:" or the leading "\\". A part ending in a blank or dot
    // keeps the long form, which isFullFolderPath then refuses because its server name reads as
    // "?".
    for (const auto part : components(std::string_view(plain).substr(2))) {
        if (part == "." || part == ".." || part.back() == ' ' || part.back() == '.') return path;
    }
    return plain;
}

bool isPlainFolderName(const std::string& name) {
    // The test for a dot at the end also covers "." and "..".
    if (name.empty() || name.back() == ' ' || name.back() == '.') return false;
    return name.find_first_of("\\/") == std::string::npos && holdsOnlyNameCharacters(name) && !isDeviceName(name);
}

std::vector<std::string> foldersOnPath(const std::string& path) {
    std::vector<std::string> folders;
    const std::size_t root = rootLength(path);
    if (root == std::string::npos) return folders;
    // Each part's distance from the start of path gives the prefix to keep: in "C:\A\B", "B"
    // begins at 5 and has length 1, so the first 6 characters are taken, in the path's own
    // spelling.
    for (const auto part : components(std::string_view(path).substr(root)))
        folders.push_back(path.substr(0, static_cast<std::size_t>(part.data() - path.data()) + part.size()));
    return folders;
}

Way wayTo(const std::string& destination, const std::vector<std::string>& protectedFolders) {
    Way way;
    way.folders = foldersOnPath(destination);
    const std::size_t root = rootLength(destination);
    if (root != std::string::npos) way.protectedFolder = destination.substr(0, root) + "\\";
    // Searched from the deepest folder up, so the first match is the deepest protected one.
    // "C:\Apps\Quib\QuibCalc" with "C:\Apps" protected matches at i = 0; one entry is erased and
    // the two folders below it remain. A destination that is itself protected leaves no folders.
    for (std::size_t i = way.folders.size(); i-- > 0;) {
        const std::string& folder = way.folders[i];
        // Each lying in the other means the same folder, whatever the case or separators.
        const bool isProtected = std::any_of(protectedFolders.begin(), protectedFolders.end(), [&](const auto& other) {
            return !other.empty() && liesIn(folder, other) && liesIn(other, folder);
        });
        if (isProtected) {
            way.protectedFolder = folder;
            way.folders.erase(way.folders.begin(), way.folders.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            break;
        }
    }
    return way;
}

bool liesIn(const std::string& path, const std::string& folder) {
    const auto pathParts = components(path);
    const auto folderParts = components(folder);
    // A folder without components holds nothing, rather than everything; the size test also keeps
    // std::equal below within pathParts.
    if (folderParts.empty() || folderParts.size() > pathParts.size()) return false;
    const bool share = isSeparator(folder[0]);
    // components drops leading separators, so "\\server\share" and "server\share" would otherwise
    // compare equal.
    if (share != (!path.empty() && isSeparator(path[0]))) return false;
    // Whole components are compared: "C:\Quib2" does not lie in "C:\Quib".
    return std::equal(folderParts.begin(), folderParts.end(), pathParts.begin(), sameNameIgnoringCase);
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
        // An empty name is not looked up, so "%%" stays as it is.
        const auto value = name.empty() ? std::nullopt : lookup(name);
        if (value) {
            expanded += *value;
            at = close + 1;
        } else {
            // The closing sign may open the next name, as in "%unset%SET%".
            expanded += text.substr(open, close - open);
            // In "%unset%SET%" at becomes 6, and the next round finds the name SET. close lies
            // behind the old at, so the loop still advances.
            at = close;
        }
    }
    return expanded;
}

}  // namespace quib::installer
