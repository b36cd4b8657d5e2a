/*
 * Builds the browse window's rows from a folder path and its subfolder names, without reading the
 * disk. Both the rows and the open row's index come from components(), which keeps them in step.
 */
#include "installer/core/folder_list.h"

namespace quib::installer {

namespace {

std::vector<std::string> components(const std::string& folder) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at < folder.size()) {
        auto separator = folder.find('\\', at);
        if (separator == std::string::npos) separator = folder.size();
        if (separator > at) parts.push_back(folder.substr(at, separator - at));
        at = separator + 1;
    }
    return parts;
}

}  // namespace

std::string listFolder(std::string folder) {
    while (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
    // A bare "C:" would mean the drive's current folder, so it becomes the root.
    if (folder.size() == 2 && folder[1] == ':') folder += '\\';
    return folder;
}

std::vector<FolderRow> folderListRows(const std::string& folder, const std::vector<std::string>& subfolders) {
    std::vector<FolderRow> rows;
    const auto parts = components(folder);
    std::string path;
    std::string indent;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i == 0) {
            path = parts[0] + "\\";
        } else {
            // The root already ends in a backslash, so one is added only from the third component
            // on: "C:\", "C:\Apps", "C:\Apps\Quib".
            if (i > 1) path += '\\';
            path += parts[i];
        }
        rows.push_back({indent + (i == 0 ? path : parts[i]), path});
        indent += "  ";
    }
    // With one component path is the root and has its backslash; with none it is empty and
    // subfolders stand as bare names.
    const std::string prefix = parts.size() <= 1 ? path : path + "\\";
    for (const auto& name : subfolders) rows.push_back({indent + name, prefix + name});
    return rows;
}

std::size_t openFolderRow(const std::string& folder) {
    const auto parts = components(folder);
    // The guard keeps the unsigned size from wrapping below zero.
    return parts.empty() ? 0 : parts.size() - 1;
}

}  // namespace quib::installer
