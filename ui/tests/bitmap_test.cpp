#include "ui/bitmap.h"

#include <gtest/gtest.h>

#include "common/errors.h"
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
    EXPECT_EQ(readPictureFile(path).size(), test::readFile(path).size());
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
    };
    for (const Case& c : cases) {
        const auto [kind, subject] = failureOf([&] { loadBitmapFile(c.path); });
        EXPECT_EQ(kind, c.kind) << narrow(c.path);
        EXPECT_EQ(subject, narrow(c.path));
    }
    const auto [kind, subject] = failureOf([&] { readPictureFile(folder.file(L"missing.bmp")); });
    EXPECT_EQ(kind, ErrorKind::FileOpen);
    EXPECT_EQ(subject, narrow(folder.file(L"missing.bmp")));
}

}  // namespace
}  // namespace quib::ui
