#include "ui/bitmap.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "ui/core/bitmap_header.h"
#include "ui/tests/bitmap_test_files.h"
#include "ui/text.h"

namespace quib::ui {
namespace {

using test::TempFolder;

// The kind and subject of the AppError that load throws.
template <class Load>
std::pair<ErrorKind, std::string> failureOf(Load load) {
    try {
        load();
    } catch (const AppError& error) {
        return {error.kind(), error.subject()};
    }
    ADD_FAILURE() << "no AppError";
    return {};
}

TEST(Bitmap, LoadsABmpFileAtItsSize) {
    TempFolder folder;
    const std::wstring path = folder.file(L"1.bmp");
    test::writeSolidBmp(path, RGB(0, 0, 255), 41, 22);
    const Bitmap bitmap = loadBitmapFile(path);
    BITMAP size{};
    ASSERT_TRUE(GetObjectW(bitmap.get(), sizeof size, &size));
    EXPECT_EQ(size.bmWidth, 41);
    EXPECT_EQ(size.bmHeight, 22);
    EXPECT_EQ(readPictureFile(path, MaxBitmapFileBytes).size(), test::readFile(path).size());
}

// The colour of a bitmap's pixel, counted from the top left.
COLORREF pixelOf(const Bitmap& bitmap, int x, int y) {
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, bitmap.get());
    const COLORREF colour = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return colour;
}

TEST(Bitmap, ShowsThePixelsOfTheFile) {
    TempFolder folder;
    const COLORREF red = RGB(255, 0, 0), lime = RGB(0, 255, 0), blue = RGB(0, 0, 255);
    const std::wstring plain = folder.file(L"24 bit.bmp");
    test::writeBmp(plain, 3, 2, [&](int x, int y) { return y == 0 ? (x == 0 ? red : lime) : blue; });

    // 4 by 2, two palette colours, run-length coded from the bottom row up: the bottom
    // row four of colour 1, the top row two of colour 0 and two of colour 1.
    const std::wstring coded = folder.file(L"rle8.bmp");
    const std::string pixels("\x04\x01\x00\x00\x02\x00\x02\x01\x00\x00\x00\x01", 12);
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    const RGBQUAD palette[2] = {{0, 0, 255, 0}, {255, 0, 0, 0}};  // red, blue
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info + sizeof palette;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    info.biSize = sizeof info;
    info.biWidth = 4;
    info.biHeight = 2;
    info.biPlanes = 1;
    info.biBitCount = 8;
    info.biCompression = BI_RLE8;
    info.biSizeImage = static_cast<DWORD>(pixels.size());
    info.biClrUsed = 2;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    bytes.append(reinterpret_cast<const char*>(palette), sizeof palette);
    test::writeFile(coded, bytes + pixels);

    struct Case {
        std::wstring path;
        int x, y;
        COLORREF colour;
    };
    const Case cases[] = {
        {plain, 0, 0, red}, {plain, 1, 0, lime}, {plain, 2, 0, lime}, {plain, 2, 1, blue},
        {coded, 0, 0, red}, {coded, 1, 0, red},  {coded, 2, 0, blue}, {coded, 3, 1, blue},
    };
    for (const Case& c : cases) {
        const Bitmap bitmap = loadBitmapFile(c.path);
        EXPECT_EQ(pixelOf(bitmap, c.x, c.y), c.colour) << narrow(c.path) << " at " << c.x << "," << c.y;
    }
}

// An 8-bit file with a whole table of `colours` entries followed by `pixels` (zeros for
// 4 by 2 when empty). Its header puts the pixels at `pixelsAt`, or after the table when 0.
std::string paletteFile(DWORD colours, DWORD pixelsAt, DWORD compression = BI_RGB, std::string pixels = {},
                        LONG width = 4, LONG height = 2) {
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    const DWORD tableEnd = sizeof file + sizeof info + colours * sizeof(RGBQUAD);
    if (pixels.empty()) pixels.assign(8, '\0');
    file.bfType = 0x4D42;
    file.bfOffBits = pixelsAt ? pixelsAt : tableEnd;
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 8;
    info.biCompression = compression;
    info.biSizeImage = compression == BI_RGB ? 0 : static_cast<DWORD>(pixels.size());
    info.biClrUsed = colours;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    bytes.append(colours * sizeof(RGBQUAD), '\x7F');
    return bytes + pixels;
}

TEST(Bitmap, TellsAFileThatCannotBeOpenedFromOneThatIsNoBitmap) {
    TempFolder folder;
    const std::wstring text = folder.file(L"text.bmp");
    const std::wstring empty = folder.file(L"empty.bmp");
    const std::wstring headerCut = folder.file(L"header cut.bmp");
    const std::wstring pixelsCut = folder.file(L"pixels cut.bmp");
    test::writeFile(text, "[currency]\r\n2\r\n");
    test::writeFile(empty, "");
    test::writeSolidBmp(headerCut, RGB(1, 2, 3), 40, 40);
    test::writeFile(headerCut, test::readFile(headerCut).substr(0, 30));
    // Whole headers, but the pixels stop after a few rows.
    test::writeSolidBmp(pixelsCut, RGB(1, 2, 3), 40, 40);
    test::writeFile(pixelsCut, test::readFile(pixelsCut).substr(0, 54 + 3 * 120));
    // The pixels start inside the colour table: reading the table would run into them
    // and, in the headers copied for the system, past their end.
    const std::wstring tableCut = folder.file(L"table cut.bmp");
    test::writeFile(tableCut, paletteFile(256, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + 16));
    // Twelve bytes of run-length code for a picture of 256 MB.
    const std::wstring huge = folder.file(L"huge.bmp");
    const std::string endOfPicture("\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01", 12);
    test::writeFile(huge, paletteFile(2, 0, BI_RLE8, endOfPicture, 16384, 16384));
    struct Case {
        std::wstring path;
        ErrorKind kind;
    };
    const Case cases[] = {
        {folder.file(L"missing.bmp"), ErrorKind::FileOpen},
        {folder.file(L"no folder\\0.bmp"), ErrorKind::FileOpen},
        {folder.path(), ErrorKind::FileOpen},
        {text, ErrorKind::InvalidBitmap},
        {empty, ErrorKind::InvalidBitmap},
        {headerCut, ErrorKind::InvalidBitmap},
        {pixelsCut, ErrorKind::InvalidBitmap},
        {tableCut, ErrorKind::InvalidBitmap},
        {huge, ErrorKind::InvalidBitmap},
    };
    for (const Case& c : cases) {
        const auto [kind, subject] = failureOf([&] { loadBitmapFile(c.path); });
        EXPECT_EQ(kind, c.kind) << narrow(c.path);
        EXPECT_EQ(subject, narrow(c.path));
    }
    // The same file with its pixels after the table is a bitmap.
    const std::wstring whole = folder.file(L"whole.bmp");
    test::writeFile(whole, paletteFile(256, 0));
    EXPECT_NO_THROW(loadBitmapFile(whole));
    const auto [kind, subject] = failureOf([&] { readPictureFile(folder.file(L"missing.bmp"), MaxBitmapFileBytes); });
    EXPECT_EQ(kind, ErrorKind::FileOpen);
    EXPECT_EQ(subject, narrow(folder.file(L"missing.bmp")));
}

// A file of `size` bytes that begins with `start`; the rest is a hole in the file, which
// takes no room on the disk.
void writeSparseFile(const std::wstring& path, const std::string& start, LONGLONG size) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    DWORD sparse = 0;
    DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &sparse, nullptr);
    EXPECT_TRUE(WriteFile(file, start.data(), static_cast<DWORD>(start.size()), &written, nullptr));
    LARGE_INTEGER end{};
    end.QuadPart = size;
    EXPECT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN));
    EXPECT_TRUE(SetEndOfFile(file));
    CloseHandle(file);
}

// A bitmap is read only when it is no larger than its largest headers and colour table
// and the pixel bound; a larger one is no bitmap, and none of it is read.
TEST(Bitmap, ALargerFileIsNoBitmapAndIsNotRead) {
    TempFolder folder;
    const std::wstring flag = folder.file(L"flag.bmp");
    test::writeSolidBmp(flag, RGB(0, 0, 255), 41, 22);
    const std::string bytes = test::readFile(flag);
    const std::wstring atTheBound = folder.file(L"at the bound.bmp");
    const std::wstring beyond = folder.file(L"beyond.bmp");
    const std::wstring huge = folder.file(L"3 GB.bmp");
    writeSparseFile(atTheBound, bytes, static_cast<LONGLONG>(MaxBitmapFileBytes));
    writeSparseFile(beyond, bytes, static_cast<LONGLONG>(MaxBitmapFileBytes) + 1);
    writeSparseFile(huge, bytes, LONGLONG{3} << 30);
    EXPECT_NO_THROW(loadBitmapFile(atTheBound));
    for (const std::wstring& path : {beyond, huge}) {
        const auto [kind, subject] = failureOf([&] { loadBitmapFile(path); });
        EXPECT_EQ(kind, ErrorKind::InvalidBitmap) << narrow(path);
        EXPECT_EQ(subject, narrow(path));
    }
    const auto [kind, subject] = failureOf([&] { readPictureFile(flag, bytes.size() - 1); });
    EXPECT_EQ(kind, ErrorKind::InvalidBitmap);
    EXPECT_EQ(readPictureFile(flag, bytes.size()).size(), bytes.size());
}

}  // namespace
}  // namespace quib::ui
