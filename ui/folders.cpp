#include "ui/folders.h"

#include <windows.h>

namespace quib::ui {

std::wstring currentDirectory() {
    std::wstring directory;
    for (DWORD size = GetCurrentDirectoryW(0, nullptr); size != 0;) {  // the size with its terminating zero
        directory.assign(size, L'\0');
        const DWORD length = GetCurrentDirectoryW(size, directory.data());
        if (length < size) {
            directory.resize(length);
            return directory;
        }
        size = length;  // it grew meanwhile
    }
    return {};
}

std::wstring programFile() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);  // cut off: try a larger buffer
    }
}

}  // namespace quib::ui
