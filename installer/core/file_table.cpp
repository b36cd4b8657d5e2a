#include "installer/core/file_table.h"

namespace quib::installer {

const std::array<FileTableRow, FileTableRows>& fileTable() {
    // The rows of file_table.txt, which the build writes out for the program.
    static const std::array<FileTableRow, FileTableRows> rows{{
#include "file_table_rows.inc"
    }};
    return rows;
}

std::string SourcePath(const std::string& startDirectory, const FileTableRow& row) {
    return startDirectory + "\\" + row.sourceName;
}

std::string TargetPath(const std::string& destination, const FileTableRow& row) {
    return destination + "\\" + row.targetName;
}

}  // namespace quib::installer
