#include "tests/driver/program_folder.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "tests/driver/text.h"
#include "tests/driver/wait.h"

namespace fs = std::filesystem;

namespace quib::test {

namespace {

std::wstring freshTempFolder() {
    static std::atomic<unsigned> counter{0};
    wchar_t temp[MAX_PATH];
    if (!GetTempPathW(MAX_PATH, temp)) throw DriverError("no temporary folder");
    const fs::path folder = fs::path(temp) / (L"quib-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                              std::to_wstring(GetTickCount()) + L"-" + std::to_wstring(++counter));
    fs::create_directories(folder);
    return folder.wstring();
}

}  // namespace

std::wstring stageFolder() {
    const wchar_t* stage = _wgetenv(L"QUIB_STAGE_DIR");
    if (!stage || !*stage) throw DriverError("QUIB_STAGE_DIR is not set");
    if (!fs::is_directory(stage)) throw DriverError("the stage folder " + narrow(stage) + " does not exist");
    return stage;
}

ProgramFolder::ProgramFolder() : path_(freshTempFolder()) {
    fs::copy(stageFolder(), path_, fs::copy_options::recursive);
}

ProgramFolder::ProgramFolder(const std::vector<std::wstring>& files) : path_(freshTempFolder()) {
    const fs::path stage = stageFolder();
    for (const std::wstring& file : files) {
        const fs::path target = fs::path(path_) / file;
        fs::create_directories(target.parent_path());
        fs::copy_file(stage / file, target);
    }
}

void removeTree(const std::wstring& path) {
    std::error_code error;
    fs::remove_all(path, error);
    if (error) std::cerr << "could not remove " << narrow(path) << ": " << error.message() << "\n";
}

ProgramFolder::~ProgramFolder() { removeTree(path_); }

std::wstring ProgramFolder::path(const std::wstring& relative) const { return path_ + L"\\" + relative; }

void ProgramFolder::writeFile(const std::wstring& relative, const std::string& bytes) const {
    std::ofstream file(fs::path(path(relative)), std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) throw DriverError("could not write " + narrow(path(relative)));
}

void ProgramFolder::replaceFile(const std::wstring& relative, const std::string& bytes) const {
    const std::wstring temporary = relative + L".new";
    writeFile(temporary, bytes);
    // A file held open cannot be replaced under Wine; a reader holds it only for a moment.
    const auto giveUp = std::chrono::steady_clock::now() + Millis(1000);
    while (!MoveFileExW(path(temporary).c_str(), path(relative).c_str(), MOVEFILE_REPLACE_EXISTING)) {
        const DWORD error = GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) ||
            std::chrono::steady_clock::now() > giveUp)
            throw DriverError("could not replace " + narrow(path(relative)) + ": system error " +
                              std::to_string(error));
        Sleep(1);
    }
}

std::string ProgramFolder::readFile(const std::wstring& relative) const {
    std::ifstream file(fs::path(path(relative)), std::ios::binary);
    if (!file) throw DriverError("could not read " + narrow(path(relative)));
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool ProgramFolder::exists(const std::wstring& relative) const { return fs::exists(fs::path(path(relative))); }

void ProgramFolder::removeFile(const std::wstring& relative) const {
    if (!fs::remove(fs::path(path(relative)))) throw DriverError("no file " + narrow(path(relative)) + " to remove");
}

}  // namespace quib::test
