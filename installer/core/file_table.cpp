#include "installer/core/file_table.h"

namespace quib::installer {

const std::array<FileTableRow, FileTableRows>& fileTable() {
    static const std::array<FileTableRow, FileTableRows> rows{{
        {"QuibCalculator.ex_", "QuibCalculator.exe"},
        {"quib.gif", "quib.gif"},
        {"Quibcalc.ch_", "Quibcalc.chm"},
        {"quibcalc.in_", "quibcalc.ini"},
        {"pos.in_", "pos.ini"},
        {"setup.ex_", "setup.exe"},
        {"0.bm_", "images\\0.bmp"},
        {"1.bm_", "images\\1.bmp"},
        {"2.bm_", "images\\2.bmp"},
        {"3.bm_", "images\\3.bmp"},
        {"4.bm_", "images\\4.bmp"},
        {"5.bm_", "images\\5.bmp"},
        {"6.bm_", "images\\6.bmp"},
        {"7.bm_", "images\\7.bmp"},
        {"8.bm_", "images\\8.bmp"},
        {"9.bm_", "images\\9.bmp"},
        {"10.bm_", "images\\10.bmp"},
        {"11.bm_", "images\\11.bmp"},
        {"12.bm_", "images\\12.bmp"},
        {"13.bm_", "images\\13.bmp"},
        {"14.bm_", "images\\14.bmp"},
        {"ReadMe.do_", "ReadMe.doc"},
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
