/*
 * Gives each test its own folder and fills it with exact bytes. A test gets a path from
 * TempFolder::file and passes it to writeFile, writeBmp or writeSolidBmp; the bitmap writers build
 * the whole file in memory and end in writeFile, which replaces an existing file. The files live
 * only as long as the TempFolder object.
 */
#pragma once
// Test helpers: a temporary folder and the files the tests put into it.
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace quib::ui::test {

// A fresh folder under the temporary directory, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for folders within one process.
        static int made = 0;
        path_ = std::filesystem::temp_directory_path() /
                (L"quib-ui-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++made));
        std::filesystem::create_directories(path_);
    }
    // A copy would own the same folder, and the first destructor to run would take the other's
    // files away.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        // With an error_code remove_all reports a failure, such as a file still in use, without
        // throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    std::wstring path() const { return path_.wstring(); }
    std::wstring file(const std::wstring& name) const { return (path_ / name).wstring(); }

private:
    std::filesystem::path path_;
};

inline void writeFile(const std::wstring& path, const std::string& bytes) {
    std::ofstream out(std::filesystem::path(path), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readFile(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A 24-bit .bmp file whose pixel (x, y), counted from the top left, has colour(x, y).
inline void writeBmp(const std::wstring& path, int width, int height, const std::function<COLORREF(int, int)>& colour) {
    // Rows are padded to a multiple of 4 bytes: 3 pixels take 9 bytes and are stored in 12, while
    // 8 pixels fill 24 exactly.
    const int rowSize = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(rowSize * height);
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;  // bottom-up rows
    info.biPlanes = 1;
    info.biBitCount = 24;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    for (int y = height - 1; y >= 0; --y) {
        std::string row(static_cast<size_t>(rowSize), '\0');
        for (int x = 0; x < width; ++x) {
            const COLORREF c = colour(x, y);
            // The file stores blue first, whereas a COLORREF keeps red in its lowest byte.
            row[static_cast<size_t>(x * 3)] = static_cast<char>(GetBValue(c));
            row[static_cast<size_t>(x * 3 + 1)] = static_cast<char>(GetGValue(c));
            row[static_cast<size_t>(x * 3 + 2)] = static_cast<char>(GetRValue(c));
        }
        bytes += row;
    }
    writeFile(path, bytes);
}

inline void writeSolidBmp(const std::wstring& path, COLORREF colour, int width = 4, int height = 4) {
    writeBmp(path, width, height, [colour](int, int) { return colour; });
}

}  // namespace quib::ui::test
