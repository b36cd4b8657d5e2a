#include "tests/driver/user_settings.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "tests/driver/text.h"
#include "tests/driver/wait.h"

namespace fs = std::filesystem;

namespace quib::test {

namespace {

std::wstring roamingAppData() {
    wchar_t* folder = nullptr;
    const HRESULT result = SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder);
    std::wstring path = SUCCEEDED(result) ? folder : L"";
    CoTaskMemFree(folder);
    if (path.empty()) throw DriverError("the system names no roaming application data folder");
    return path;
}

}  // namespace

UserSettings::UserSettings() : vendorFolder_(roamingAppData() + L"\\Quib"), path_(vendorFolder_ + L"\\QuibCalculator") {
    if (const std::error_code error = remove())
        throw DriverError("could not remove " + narrow(vendorFolder_) + ": " + error.message());
}

UserSettings::~UserSettings() {
    if (const std::error_code error = remove())
        std::cerr << "could not remove " << narrow(vendorFolder_) << ": " << error.message() << "\n";
}

std::wstring UserSettings::path(const std::wstring& relative) const { return path_ + L"\\" + relative; }

bool UserSettings::exists() const { return fs::is_directory(fs::path(path_)); }

std::vector<std::wstring> UserSettings::files() const {
    std::vector<std::wstring> names;
    for (const auto& entry : fs::directory_iterator(fs::path(path_)))
        names.push_back(entry.path().filename().wstring());
    std::sort(names.begin(), names.end());
    return names;
}

std::string UserSettings::readFile(const std::wstring& relative) const {
    std::ifstream file(fs::path(path(relative)), std::ios::binary);
    if (!file) throw DriverError("could not read " + narrow(path(relative)));
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::error_code UserSettings::remove() const {
    std::error_code error;
    fs::remove_all(fs::path(vendorFolder_), error);
    return error;
}

}  // namespace quib::test
