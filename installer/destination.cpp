#include "installer/destination.h"

namespace quib {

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

}  // namespace quib
