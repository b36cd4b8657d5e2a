#pragma once
// Real files for the settings tests: a fresh folder per test and raw byte access.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quib::test {

// A new folder under the system's temporary folder, removed with its contents.
class TempFolder {
public:
    explicit TempFolder(const std::string& namePrefix = "quib-settings-");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The UTF-8 path of name inside the folder.
    std::string path(const std::string& name = "quibcalc.ini") const;
    // The names of everything in the folder, sorted.
    std::vector<std::string> entries() const;

private:
    std::filesystem::path folder_;
};

void writeBytes(const std::string& path, const std::string& bytes);
std::string readBytes(const std::string& path);
void makeReadOnly(const std::string& path);
// Extends the file to size bytes of zeros without writing them (a sparse file).
void extendSparse(const std::string& path, std::uint64_t size);

}  // namespace quib::test
