#pragma once
// The user's own copy of the settings file and the position file, which the calculator and
// setup make and use when the program folder cannot be written: the roaming application
// data folder, "Quib\QuibCalculator". All tests run as the one user of the Wine prefix,
// and a copy left behind would be read by every later test instead of its own program
// folder: this removes the copy when it is made and again when it ends.
#include <string>
#include <system_error>
#include <vector>

namespace quib::test {

class UserSettings {
public:
    UserSettings();
    ~UserSettings();
    UserSettings(const UserSettings&) = delete;
    UserSettings& operator=(const UserSettings&) = delete;

    // The folder of the copy, which need not exist.
    const std::wstring& path() const { return path_; }
    std::wstring path(const std::wstring& relative) const;

    bool exists() const;
    // The names of the files in the copy, sorted.
    std::vector<std::wstring> files() const;
    std::string readFile(const std::wstring& relative) const;

private:
    std::error_code remove() const;

    std::wstring vendorFolder_;  // "Quib", holding the copy and nothing else
    std::wstring path_;
};

}  // namespace quib::test
