#pragma once
// The rows of the folder list in the browse window, in the manner of the
// classic directory list box: the open folder's path from the drive root down,
// one row per component, each indented one step deeper, then its subfolders.
#include <string>
#include <vector>

namespace quib::installer {

struct FolderRow {
    std::string text;  // the name, indented two blanks per level
    std::string path;  // the folder the row opens
};

// folder: a full path with a drive ("C:\", "C:\Program Files"); subfolders:
// the names of its subfolders in display order.
std::vector<FolderRow> folderListRows(const std::string& folder, const std::vector<std::string>& subfolders);

// The index of the open folder's own row in folderListRows.
std::size_t openFolderRow(const std::string& folder);

// A folder as the list holds it: no trailing backslash, except at a drive root.
std::string listFolder(std::string folder);

}  // namespace quib::installer
