/*
 * Checks the browse list's rows, the open row's index and the normal form of a folder, using
 * literal paths and no disk.
 */
#include "installer/core/folder_list.h"

#include <gtest/gtest.h>

namespace quib::installer {
namespace {

// Turns rows into pairs, which bring the equality that EXPECT_EQ needs and FolderRow does not
// define.
std::vector<std::pair<std::string, std::string>> rowsOf(const std::string& folder,
                                                        const std::vector<std::string>& subfolders) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& row : folderListRows(folder, subfolders)) rows.emplace_back(row.text, row.path);
    return rows;
}

TEST(FolderList, PathFromTheRootThenSubfolders) {
    using Rows = std::vector<std::pair<std::string, std::string>>;
    // "QuibCalc" before "Old" shows that the subfolders keep the caller's order and are not
    // sorted.
    EXPECT_EQ(rowsOf("C:\\Program Files\\Quib", {"QuibCalc", "Old"}),
              (Rows{{"C:\\", "C:\\"},
                    {"  Program Files", "C:\\Program Files"},
                    {"    Quib", "C:\\Program Files\\Quib"},
                    {"      QuibCalc", "C:\\Program Files\\Quib\\QuibCalc"},
                    {"      Old", "C:\\Program Files\\Quib\\Old"}}));
    // At a root the subfolder's path must not get a second backslash: "D:\Data".
    EXPECT_EQ(rowsOf("D:\\", {"Data"}), (Rows{{"D:\\", "D:\\"}, {"  Data", "D:\\Data"}}));
    EXPECT_EQ(openFolderRow("C:\\Program Files\\Quib"), 2u);
    EXPECT_EQ(openFolderRow("D:\\"), 0u);
}

TEST(FolderList, FolderWithoutTrailingBackslashExceptTheRoot) {
    EXPECT_EQ(listFolder("C:\\Program Files\\"), "C:\\Program Files");
    // The root's backslash stays, because stripping stops at three characters; the bare drive
    // below gains one.
    EXPECT_EQ(listFolder("C:\\"), "C:\\");
    EXPECT_EQ(listFolder("C:"), "C:\\");
    EXPECT_EQ(listFolder("D:\\Data"), "D:\\Data");
}

}  // namespace
}  // namespace quib::installer
