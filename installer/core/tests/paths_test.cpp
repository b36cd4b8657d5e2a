#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <vector>

#include "installer/core/destination.h"
#include "installer/core/directories.h"
#include "installer/core/file_table.h"

namespace quib::installer {
namespace {

TEST(FileTable, RowsInCopyOrder) {
    const auto& rows = fileTable();
    // clang-format off
    const std::vector<std::pair<std::string, std::string>> head = {
        {"QuibCalculator.ex_", "QuibCalculator.exe"}, {"quib.gif", "quib.gif"},
        {"Quibcalc.ch_", "Quibcalc.chm"},             {"quibcalc.in_", "quibcalc.ini"},
        {"pos.in_", "pos.ini"},                       {"setup.ex_", "setup.exe"},
    };
    // clang-format on
    for (std::size_t i = 0; i < head.size(); ++i) {
        EXPECT_EQ(rows[i].sourceName, head[i].first) << "row " << i + 1;
        EXPECT_EQ(rows[i].targetName, head[i].second) << "row " << i + 1;
    }
    for (int flag = 0; flag <= 24; ++flag) {
        const auto& row = rows[6 + flag];
        EXPECT_EQ(row.sourceName, std::to_string(flag) + ".bm_");
        EXPECT_EQ(row.targetName, "images\\" + std::to_string(flag) + ".bmp");
    }
    EXPECT_EQ(rows[31].sourceName, std::string("ReadMe.do_"));
    EXPECT_EQ(rows[31].targetName, std::string("ReadMe.doc"));
}

TEST(FileTable, RowOfATarget) {
    EXPECT_EQ(fileTableRow("setup.exe").sourceName, std::string("setup.ex_"));
    EXPECT_EQ(fileTableRow("images\\14.bmp").sourceName, std::string("14.bm_"));
    EXPECT_THROW(fileTableRow("setup.ex_"), std::out_of_range);
}

TEST(FileTable, OnlyTheSettingsKeepAnExistingFile) {
    std::set<std::string> kept;
    for (const auto& row : fileTable()) {
        if (keepsExistingFile(row)) kept.insert(row.targetName);
    }
    EXPECT_EQ(kept, (std::set<std::string>{"quibcalc.ini", "pos.ini"}));
}

TEST(FileTable, JoinsAddOneBackslashUnchecked) {
    const auto& flag3 = fileTable()[9];
    EXPECT_EQ(SourcePath("A:", flag3), "A:\\3.bm_");
    EXPECT_EQ(SourcePath("A:\\", flag3), "A:\\\\3.bm_");
    EXPECT_EQ(TargetPath("D:\\Calc", flag3), "D:\\Calc\\images\\3.bmp");
}

// Directories in memory, recording the order of creation.
struct MemoryDirectories : DirectoryOps {
    std::set<std::string> existing;
    std::vector<std::string> created;
    bool directoryExists(const std::string& path) override { return existing.count(path) > 0; }
    void createDirectory(const std::string& path) override {
        created.push_back(path);
        existing.insert(path);
    }
};

TEST(Directories, ParentsFirstExistingAndShortPathsLeftAlone) {
    struct Case {
        const char* path;
        std::vector<std::string> created;
    };
    // clang-format off
    const Case cases[] = {
        {"D:\\A\\B", {"D:\\A", "D:\\A\\B"}},
        {"D:\\A\\B\\", {"D:\\A", "D:\\A\\B"}},
        {"D:\\Tools\\New", {"D:\\Tools\\New"}},
        {"D:\\Tools", {}},
        {"D:\\", {}},
        {"D:", {}},
        {"Quib", {"Quib"}},
        {"ab:", {"ab:"}},
        {"D:\\A\\B\\\\", {"D:\\A", "D:\\A\\B\\"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        MemoryDirectories disk;
        disk.existing.insert("D:\\Tools");
        createDirectoryWithParents(disk, c.path);
        EXPECT_EQ(disk.created, c.created) << c.path;
    }
}

TEST(Destination, DefaultBrowseFolderAndJoin) {
    EXPECT_EQ(defaultDestination("C:\\Program Files"), "C:\\Program Files\\Quib\\QuibCalc");
    EXPECT_EQ(defaultDestination(""), "\\Quib\\QuibCalc");

    // clang-format off
    const std::map<std::string, std::string> browse = {
        {"C:\\Program Files\\Quib\\QuibCalc", "C:\\Program Files\\"},
        {"D:\\Quib\\QuibCalc\\Old\\Quib\\QuibCalc", "D:\\"},
        {"C:\\Program Files\\quib\\quibcalc", ""},
        {"D:\\Other", ""},
        {"Quib\\QuibCalc", ""},
    };
    // clang-format on
    for (const auto& [destination, folder] : browse) EXPECT_EQ(browseFolderOf(destination), folder) << destination;

    EXPECT_EQ(withProductSubfolder("D:\\"), "D:\\Quib\\QuibCalc");
    EXPECT_EQ(withProductSubfolder("D:\\Data"), "D:\\Data\\Quib\\QuibCalc");
}

TEST(Destination, OnlyAFullFolderPathIsADestination) {
    // clang-format off
    const std::map<std::string, bool> cases = {
        {"C:\\Program Files\\Quib\\QuibCalc", true},
        {"d:\\Calc", true},
        {"D:\\", true},
        {"D:\\Calc\\", true},
        {"D:/Calc", true},
        {"C:\\Quib W\xC3\xA4hrung", true},
        {"\\\\server\\share", true},
        {"\\\\server\\share\\Quib", true},
        // Nothing, a drive alone or a path without a drive: the root or the
        // current folder of a drive, whichever is current.
        {"", false},
        {"C:", false},
        {"C:Quib", false},
        {"Quib", false},
        {"Quib\\QuibCalc", false},
        {"\\Quib\\QuibCalc", false},
        {"1:\\Calc", false},
        {"\\\\server", false},
        {"\\\\server\\", false},
        {"\\\\\\share", false},
        // Characters no folder name can hold.
        {"C:\\Quib:Calc", false},
        {"C:\\Quib*", false},
        {"C:\\Quib?", false},
        {"C:\\\"Quib\"", false},
        {"C:\\<Quib>", false},
        {"C:\\Quib|Calc", false},
        {"C:\\Quib\tCalc", false},
        // The system's own forms: devices and NT names, not folders of a drive or share.
        {"\\\\?\\C:\\Quib", false},
        {"\\\\?\\UNC\\server\\share\\Quib", false},
        {"\\\\.\\pipe\\quib", false},
        {"\\\\.\\C:\\Quib", false},
        {"\\\\.\\GLOBALROOT\\Device\\Null", false},
        {"//./pipe/quib", false},
        {"\\\\./pipe/quib", false},
        {"/\\?\\C:\\Quib", false},
        // A device name as a component names the device, whatever its folder.
        {"C:\\Quib\\NUL", false},
        {"C:\\nul\\Quib", false},
        {"C:\\Quib\\com1.txt", false},
        {"C:\\Quib\\LPT9 ", false},
        {"\\\\server\\share\\CON", false},
        {"C:\\Quib\\CONNECT", true},
        {"C:\\Quib\\COM10", true},
        {"\\\\server.example\\share", true},
    };
    // clang-format on
    for (const auto& [path, full] : cases) EXPECT_EQ(isFullFolderPath(path), full) << path;
}

// The long-path forms of a drive or share folder are taken as the folder they name;
// those whose meaning the plain form would change, and every other form, are not.
TEST(Destination, LongFormsOfDriveAndShareFoldersAreTheirPlainPaths) {
    // clang-format off
    const struct {
        std::string typed, plain;
        bool accepted;
    } cases[] = {
        {"\\\\?\\C:\\Quib\\QuibCalc", "C:\\Quib\\QuibCalc", true},
        {"\\\\?\\UNC\\server\\share\\Quib", "\\\\server\\share\\Quib", true},
        {"\\\\?\\unc\\server\\share", "\\\\server\\share", true},
        {"C:\\Quib", "C:\\Quib", true},
        {"\\\\?\\C:\\Quib\\..\\Windows", "\\\\?\\C:\\Quib\\..\\Windows", false},
        {"\\\\?\\C:\\Quib.", "\\\\?\\C:\\Quib.", false},
        {"\\\\?\\C:\\Quib \\x", "\\\\?\\C:\\Quib \\x", false},
        {"\\\\?\\GLOBALROOT\\Device\\Null", "\\\\?\\GLOBALROOT\\Device\\Null", false},
        {"\\\\?\\pipe\\quib", "\\\\?\\pipe\\quib", false},
        {"\\\\?\\C:", "\\\\?\\C:", false},
        {"\\\\.\\C:\\Quib", "\\\\.\\C:\\Quib", false},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(plainFolderPath(c.typed), c.plain) << c.typed;
        EXPECT_EQ(isFullFolderPath(plainFolderPath(c.typed)), c.accepted) << c.typed;
    }
}

TEST(Destination, OnlyOnePlainNameIsAFolderName) {
    // clang-format off
    const std::map<std::string, bool> cases = {
        {"StartUp", true},
        {"Autostart", true},
        {"Quib Calc (x86)", true},
        {"Startmen\xC3\xBC", true},
        {".hidden", true},
        {"a.b", true},
        {"", false},
        {".", false},
        {"..", false},
        {"...", false},
        {"x/../../victim", false},
        {"..\\victim", false},
        {"C:victim", false},
        {"Start*", false},
        {"Start\tUp", false},
        {"StartUp ", false},
        {"StartUp.", false},
        {"NUL", false},
        {"aux.lnk", false},
        {"Com3", false},
    };
    // clang-format on
    for (const auto& [name, plain] : cases) EXPECT_EQ(isPlainFolderName(name), plain) << name;
}

TEST(Destination, FoldersOnThePathBelowItsRoot) {
    // clang-format off
    const std::map<std::string, std::vector<std::string>> cases = {
        {"C:\\Quib\\QuibCalc", {"C:\\Quib", "C:\\Quib\\QuibCalc"}},
        {"C:\\Quib\\QuibCalc\\", {"C:\\Quib", "C:\\Quib\\QuibCalc"}},
        {"C:\\Quib\\\\Calc", {"C:\\Quib", "C:\\Quib\\\\Calc"}},
        {"D:/A/B", {"D:/A", "D:/A/B"}},
        {"D:\\", {}},
        {"\\\\server\\share", {}},
        {"\\\\server\\share\\Quib\\images", {"\\\\server\\share\\Quib", "\\\\server\\share\\Quib\\images"}},
    };
    // clang-format on
    for (const auto& [path, folders] : cases) EXPECT_EQ(foldersOnPath(path), folders) << path;
}

TEST(Destination, LiesInAFolderOnlyBelowItsWholeName) {
    struct Case {
        const char* path;
        const char* folder;
        bool in;
    };
    // clang-format off
    const Case cases[] = {
        {"C:\\Program Files\\Quib\\QuibCalc", "C:\\Program Files", true},
        {"c:\\program files\\Quib", "C:\\Program Files\\", true},
        {"C:/Program Files/Quib", "C:\\Program Files", true},
        {"C:\\Program Files", "C:\\Program Files", true},
        {"C:\\Program Files\\", "C:\\Program Files", true},
        {"C:\\Program Files (x86)\\Quib", "C:\\Program Files", false},
        {"C:\\Program FilesX\\Quib", "C:\\Program Files", false},
        {"C:\\Quib\\QuibCalc", "C:\\Program Files", false},
        {"C:\\Program", "C:\\Program Files", false},
        {"C:\\Quib", "", false},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(liesIn(c.path, c.folder), c.in) << c.path << " in " << c.folder;
}

TEST(Destination, TheWayStartsAtTheDeepestProtectedFolderOrTheRoot) {
    const std::vector<std::string> programFiles = {"C:\\Program Files", "C:\\Program Files (x86)"};
    struct Case {
        const char* destination;
        const char* protectedFolder;
        std::vector<std::string> folders;
    };
    // clang-format off
    const Case cases[] = {
        {"C:\\Program Files\\Quib\\QuibCalc", "C:\\Program Files",
         {"C:\\Program Files\\Quib", "C:\\Program Files\\Quib\\QuibCalc"}},
        {"c:\\program files (x86)\\Quib", "c:\\program files (x86)", {"c:\\program files (x86)\\Quib"}},
        {"C:\\Program Files", "C:\\Program Files", {}},
        {"C:\\Program FilesX\\Quib", "C:\\", {"C:\\Program FilesX", "C:\\Program FilesX\\Quib"}},
        {"D:\\Tools\\Program Files\\Quib", "D:\\",
         {"D:\\Tools", "D:\\Tools\\Program Files", "D:\\Tools\\Program Files\\Quib"}},
        {"C:\\", "C:\\", {}},
        {"\\\\server\\share\\Quib", "\\\\server\\share\\", {"\\\\server\\share\\Quib"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        const Way way = wayTo(c.destination, programFiles);
        EXPECT_EQ(way.protectedFolder, c.protectedFolder) << c.destination;
        EXPECT_EQ(way.folders, c.folders) << c.destination;
    }
    EXPECT_EQ(wayTo("C:\\Quib", {""}).protectedFolder, "C:\\");
}

TEST(Destination, StartupGroupIsTheLastComponent) {
    // clang-format off
    const std::map<std::string, std::string> cases = {
        {"C:\\WINDOWS\\Start Menu\\Programs\\StartUp", "StartUp"},
        {"Autostart", "Autostart"},
        {"C:\\Startup\\", ""},
        {"", ""},
    };
    // clang-format on
    for (const auto& [folder, group] : cases) EXPECT_EQ(startupGroupName(folder), group) << folder;
}

TEST(Destination, ExpandsSetVariablesOnly) {
    const EnvironmentLookup lookup = [](const std::string& name) -> std::optional<std::string> {
        if (name == "ProgramFiles") return std::string("C:\\Program Files");
        if (name == "X") return std::string("x");
        return std::nullopt;
    };
    // clang-format off
    const std::map<std::string, std::string> cases = {
        {"%ProgramFiles%", "C:\\Program Files"},
        {"%ProgramFiles%\\Sub", "C:\\Program Files\\Sub"},
        {"a%X%b%X%c", "axbxc"},
        {"%Unset%", "%Unset%"},
        {"%Unset%X%", "%Unsetx"},
        {"100%", "100%"},
        {"%%", "%%"},
        {"plain", "plain"},
    };
    // clang-format on
    for (const auto& [text, expanded] : cases) EXPECT_EQ(expandEnvironmentVariables(text, lookup), expanded) << text;
}

}  // namespace
}  // namespace quib::installer
