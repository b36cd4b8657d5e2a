/*
 * Holds the table of files to copy, filled at build time from an included list, and derives a
 * row's source and target paths.
 */
#include "installer/core/file_table.h"

#include <stdexcept>

namespace quib::installer {

const std::array<FileTableRow, FileTableRows>& fileTable() {
    // The rows of file_table.txt, which the build writes out for the program.
    static const std::array<FileTableRow, FileTableRows> rows{{
#include "file_table_rows.inc"
    }};
    return rows;
}

const FileTableRow& fileTableRow(const std::string& targetName) {
    for (const auto& row : fileTable()) {
        // The std::string on the right makes this a comparison of contents, in exact case.
        if (row.targetName == targetName) return row;
    }
    throw std::out_of_range("no row for " + targetName);
}

bool keepsExistingFile(const FileTableRow& row) {
    // A std::string, because == on the plain pointer would compare addresses.
    const std::string target = row.targetName;
    return target == "quibcalc.ini" || target == "pos.ini";
}

std::string SourcePath(const std::string& startDirectory, const FileTableRow& row) {
    return startDirectory + "\\" + row.sourceName;
}

std::string TargetPath(const std::string& destination, const FileTableRow& row) {
    return destination + "\\" + row.targetName;
}

}  // namespace quib::installer
