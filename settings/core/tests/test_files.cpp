/*
 * Gives tests real files to work on: a randomly named folder that lasts as long as its object, and
 * functions that write, read, write-protect or grow a file at a UTF-8 path. TempFolder::path makes
 * such paths, and the free functions keep no state between calls. A file that cannot be written,
 * read or extended ends in a std::runtime_error, while the removal of the folder ignores errors.
 */
#include "settings/core/tests/test_files.h"

#ifdef _WIN32
#include <windows.h>
#include <winioctl.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>

namespace quib::test {

namespace fs = std::filesystem;

TempFolder::TempFolder(const std::string& namePrefix) {
    std::random_device random;
    std::ostringstream name;
    name << std::hex << random() << random();
    folder_ = fs::temp_directory_path() / fs::u8path(namePrefix + name.str());
    // An existing folder would be accepted without an error, so a fresh one depends on the two
    // random numbers in the name.
    fs::create_directories(folder_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Read-only files would stop the removal on Windows.
    for (const auto& entry : fs::directory_iterator(folder_, ignored))
        fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
    fs::remove_all(folder_, ignored);
}

std::string TempFolder::path(const std::string& name) const { return (folder_ / fs::u8path(name)).u8string(); }

std::vector<std::string> TempFolder::entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().u8string());
    // A directory iterator promises no order; sorted names can be compared with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream file(fs::u8path(path), std::ios::binary | std::ios::trunc);
    file << bytes;
    // A failed open or write is still set in the stream state here. Without the flush, an error in
    // writing buffered bytes would be lost in the destructor.
    if (!file.flush()) throw std::runtime_error("cannot write " + path);
}

std::string readBytes(const std::string& path) {
    std::ifstream file(fs::u8path(path), std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void makeReadOnly(const std::string& path) {
    fs::permissions(fs::u8path(path), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

void extendSparse(const std::string& path, std::uint64_t size) {
#ifdef _WIN32
    const HANDLE file = CreateFileW(fs::u8path(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path);
    DWORD ignored = 0;
    // The result is not needed: where the mark is refused, the file can still get its size, but
    // takes up the disk space.
    DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr);
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(size);
    const bool extended = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    if (!extended) throw std::runtime_error("cannot extend " + path);
#else
    if (truncate(path.c_str(), static_cast<off_t>(size)) != 0) throw std::runtime_error("cannot extend " + path);
#endif
}

}  // namespace quib::test
