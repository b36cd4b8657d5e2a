#pragma once
// The files the installer copies: one row per file, in copy order. On the
// distribution medium each file lies under its source name (last letter "_");
// in the destination it gets its target name.
#include <array>
#include <string>

namespace quib::installer {

struct FileTableRow {
    const char* sourceName;
    const char* targetName;
};

constexpr int FileTableRows = 33;
const std::array<FileTableRow, FileTableRows>& fileTable();

// The row whose target is targetName; the table holds it.
const FileTableRow& fileTableRow(const std::string& targetName);

// The settings a user makes, quibcalc.ini and pos.ini: copied only into a destination
// that lacks them, so that installing again keeps them.
bool keepsExistingFile(const FileTableRow& row);

// Both joins add one backslash without checking for a trailing separator.
std::string SourcePath(const std::string& startDirectory, const FileTableRow& row);
std::string TargetPath(const std::string& destination, const FileTableRow& row);

}  // namespace quib::installer
