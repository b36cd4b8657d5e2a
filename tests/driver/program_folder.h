#pragma once
// A fresh copy of the program folder for one test, removed again when the test
// ends. Tests change files only here, never in the stage folder itself.
#include <string>
#include <vector>

namespace quib::test {

// The stage folder: the built programs and their data files side by side, as
// the build passes it in QUIB_STAGE_DIR. Throws when it is not set.
std::wstring stageFolder();

// Removes a folder and all it holds, as far as it can; what cannot be removed is said on
// the standard error.
void removeTree(const std::wstring& path);

class ProgramFolder {
public:
    // A copy of the whole stage folder.
    ProgramFolder();
    // A copy of only these files of the stage folder (relative paths); none gives an empty folder.
    explicit ProgramFolder(const std::vector<std::wstring>& files);
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::wstring& path() const { return path_; }
    // The folder's path, a backslash and `relative`.
    std::wstring path(const std::wstring& relative) const;

    // Files are written and read as exact bytes, without any newline translation.
    void writeFile(const std::wstring& relative, const std::string& bytes) const;
    // The same through a temporary file that then replaces the file in one step, as setup
    // saves: a program that reads meanwhile sees the old bytes or the new ones.
    void replaceFile(const std::wstring& relative, const std::string& bytes) const;
    std::string readFile(const std::wstring& relative) const;
    bool exists(const std::wstring& relative) const;
    void removeFile(const std::wstring& relative) const;

private:
    std::wstring path_;
};

}  // namespace quib::test
