/*
 * Checks bitmapLayout against small files built in memory. A File holds header numbers, helpers
 * give valid starting points, and a case changes a few of those numbers before bytesOf writes them
 * out as bytes. The numbers are written as given, even when they contradict each other, since such
 * contradictions are what many of the cases test.
 */
#include "ui/core/bitmap_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quib::ui {
namespace {

// A bitmap file's headers as numbers; the file is `size` bytes long, zeros after the header.
struct File {
    std::uint32_t headerSize = 40;
    std::int32_t width = 4, height = 2;
    std::uint32_t planes = 1, bitCount = 24;
    std::uint32_t compression = 0, imageSize = 0, coloursUsed = 0;
    std::uint32_t pixelsAt = 54;
    // Headers of 14 + 40 bytes, then two rows of four 24-bit pixels: 96 bits or 12 bytes each,
    // with no padding needed.
    std::size_t size = 54 + 2 * 12;
};

// Appends the low `size` bytes of the value, lowest first, as the file format stores its numbers.
void put(std::vector<unsigned char>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

std::vector<unsigned char> bytesOf(const File& file) {
    std::vector<unsigned char> bytes = {'B', 'M'};
    // bitmapLayout does not read this field; it goes by the size passed to it.
    put(bytes, static_cast<std::uint32_t>(file.size), 4);
    put(bytes, 0, 4);
    put(bytes, file.pixelsAt, 4);
    put(bytes, file.headerSize, 4);
    // The core header's width and height have 2 bytes each, so the fields after them lie at other
    // offsets than in the longer headers.
    if (file.headerSize == 12) {
        put(bytes, static_cast<std::uint32_t>(file.width), 2);
        put(bytes, static_cast<std::uint32_t>(file.height), 2);
        put(bytes, file.planes, 2);
        put(bytes, file.bitCount, 2);
    } else {
        put(bytes, static_cast<std::uint32_t>(file.width), 4);
        put(bytes, static_cast<std::uint32_t>(file.height), 4);
        put(bytes, file.planes, 2);
        put(bytes, file.bitCount, 2);
        put(bytes, file.compression, 4);
        put(bytes, file.imageSize, 4);
        put(bytes, 0, 4);  // pixels per metre, across
        put(bytes, 0, 4);  // and down
        put(bytes, file.coloursUsed, 4);
    }
    // Cuts the file or fills it with zeros. The last 4 bytes of a 40-byte header, the rest of a
    // longer one, the masks, the colour table and the pixels are all such zeros, which is enough
    // because only their positions are tested.
    bytes.resize(file.size);
    return bytes;
}

struct Case {
    const char* what;
    File file;
    bool valid;
    BitmapLayout layout;  // when valid
};

// Shorthands for the cases: a file with some of its numbers changed.
File flag24() {  // as the shipped flags: 41 x 22, 24 bits, rows of 124 bytes
    File file;
    file.width = 41;
    file.height = 22;
    // Nothing follows the last row, so a file one byte shorter already lacks part of a pixel row.
    file.size = 54 + 22 * 124;
    return file;
}

// Only the announced offset follows the parameter; the file stays 1086 bytes long. An offset of 62
// with two colours is thus valid and leaves unused bytes after the pixels.
File palette8(std::uint32_t pixelsAt = 54 + 1024) {  // 256 colours, 4 x 2
    File file;
    file.bitCount = 8;
    file.pixelsAt = pixelsAt;
    file.size = 54 + 1024 + 2 * 4;
    return file;
}

// The table ends at 54 + 2 * 4 = 62 and the 12 bytes of code end with the file, so an imageSize of
// 13 reaches one byte too far.
File runLength8(std::uint32_t imageSize = 12) {  // two colours, 12 bytes of code
    File file;
    file.bitCount = 8;
    file.compression = 1;
    file.coloursUsed = 2;
    file.imageSize = imageSize;
    file.pixelsAt = 62;
    file.size = 62 + 12;
    return file;
}

// The masks end at 54 + 12 = 66, and each row of four 16-bit pixels takes 8 bytes, so the pixels
// end at 82. An offset of 54 would put the pixels on top of the masks.
File bitfields16(std::uint32_t pixelsAt = 66) {  // three masks after the info header
    File file;
    file.bitCount = 16;
    file.compression = 3;
    file.pixelsAt = pixelsAt;
    file.size = 66 + 2 * 8;
    return file;
}

// Takes the file by value, so a change stays within its own case.
template <class Change>
File with(File file, Change change) {
    change(file);
    return file;
}

// Most refused cases differ from a valid one in a single number, which ties the refusal to that
// number. Accepted cases also pin the arithmetic: the version 5 header ends at 14 + 124 = 138 with
// its masks inside, and two rows of 16 bytes take the pixels to 170.
TEST(BitmapHeader, FindsThePartsOfWholeBitmapsOnly) {
    // clang-format off
    const Case cases[] = {
        {"24-bit flag", flag24(), true, {54, 54, 54 + 22 * 124}},
        {"24-bit, top down", with(flag24(), [](File& f) { f.height = -22; }), true, {54, 54, 54 + 22 * 124}},
        {"24-bit, last row cut", with(flag24(), [](File& f) { f.size -= 1; }), false, {}},
        {"24-bit, pixels beyond the end", with(flag24(), [](File& f) { f.pixelsAt = 54 + 22 * 124 + 1; }), false, {}},
        {"8-bit, whole table", palette8(), true, {1078, 1078, 1086}},
        {"8-bit, pixels inside the table", palette8(54 + 100), false, {}},
        {"8-bit, pixels inside the header", palette8(50), false, {}},
        {"8-bit, two colours", with(palette8(62), [](File& f) { f.coloursUsed = 2; }), true, {62, 62, 70}},
        {"8-bit, more colours than values", with(palette8(), [](File& f) { f.coloursUsed = 257; }), false, {}},
        {"1-bit, three colours", with(palette8(), [](File& f) { f.bitCount = 1; f.coloursUsed = 3; }), false, {}},
        {"24-bit, table of 257", with(flag24(), [](File& f) { f.coloursUsed = 257; }), false, {}},
        {"16-bit bit fields", bitfields16(), true, {66, 66, 82}},
        {"16-bit bit fields, pixels inside the masks", bitfields16(54), false, {}},
        {"24-bit bit fields", with(bitfields16(), [](File& f) { f.bitCount = 24; }), false, {}},
        {"32-bit bit fields, version 5 header",
         with(File{}, [](File& f) { f.headerSize = 124; f.bitCount = 32; f.compression = 3; f.pixelsAt = 138; f.size = 170; }),
         true, {138, 138, 170}},
        {"core header, 1 bit", with(File{}, [](File& f) { f.headerSize = 12; f.bitCount = 1; f.pixelsAt = 32; f.size = 40; }),
         true, {32, 32, 40}},
        {"core header, pixels inside the table",
         with(File{}, [](File& f) { f.headerSize = 12; f.bitCount = 1; f.pixelsAt = 29; f.size = 40; }), false, {}},
        {"core header, 16 bits",
         with(File{}, [](File& f) { f.headerSize = 12; f.bitCount = 16; f.pixelsAt = 26; f.size = 42; }), false, {}},
        {"run-length 8", runLength8(), true, {62, 62, 74}},
        {"run-length 8, code beyond the end", runLength8(13), false, {}},
        {"run-length 8, no code", runLength8(0), false, {}},
        {"run-length 8, top down", with(runLength8(), [](File& f) { f.height = -2; }), false, {}},
        {"run-length 8, 16384 x 16384", with(runLength8(), [](File& f) { f.width = 16384; f.height = 16384; }), false, {}},
        {"run-length 4 of 8 bits", with(runLength8(), [](File& f) { f.compression = 2; }), false, {}},
        {"header of 64 bytes", with(flag24(), [](File& f) { f.headerSize = 64; }), false, {}},
        {"header of 4 GB", with(flag24(), [](File& f) { f.headerSize = 0xFFFFFFFF; }), false, {}},
        {"no width", with(flag24(), [](File& f) { f.width = 0; }), false, {}},
        {"negative width", with(flag24(), [](File& f) { f.width = -41; }), false, {}},
        {"no height", with(flag24(), [](File& f) { f.height = 0; }), false, {}},
        {"two planes", with(flag24(), [](File& f) { f.planes = 2; }), false, {}},
        {"2 bits", with(flag24(), [](File& f) { f.bitCount = 2; }), false, {}},
        {"unknown compression", with(flag24(), [](File& f) { f.compression = 4; }), false, {}},
        {"largest sizes",
         with(flag24(), [](File& f) { f.width = INT32_MAX; f.height = INT32_MIN; f.bitCount = 32; }), false, {}},
        {"header cut", with(flag24(), [](File& f) { f.size = 30; }), false, {}},
        // No file larger than the largest headers and table and the pixel bound.
        {"bytes after the pixels, up to the bound",
         with(flag24(), [](File& f) { f.size = MaxBitmapFileBytes; }), true, {54, 54, 54 + 22 * 124}},
        {"bytes after the pixels, beyond the bound",
         with(flag24(), [](File& f) { f.size = MaxBitmapFileBytes + 1; }), false, {}},
        {"run-length 8, more code than the bound",
         with(runLength8(), [](File& f) { f.imageSize = MaxBitmapFileBytes; f.size = 62 + MaxBitmapFileBytes; }),
         false, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const std::vector<unsigned char> bytes = bytesOf(c.file);
        const std::optional<BitmapLayout> layout = bitmapLayout(bytes.data(), bytes.size());
        // An assertion that ends the test, because the lines below dereference the layout and must
        // not run when there is none.
        ASSERT_EQ(layout.has_value(), c.valid) << c.what;
        if (!c.valid) continue;
        EXPECT_EQ(layout->tableEnd, c.layout.tableEnd) << c.what;
        EXPECT_EQ(layout->pixelsAt, c.layout.pixelsAt) << c.what;
        EXPECT_EQ(layout->pixelsEnd, c.layout.pixelsEnd) << c.what;
    }
}

TEST(BitmapHeader, NeedsTheFileHeaderAndTheMark) {
    std::vector<unsigned char> bytes = bytesOf(flag24());
    // The buffer stays whole and only the stated size shrinks. 17 is one byte short of the file
    // header and the 4-byte size field after it.
    for (std::size_t size : {std::size_t{0}, std::size_t{2}, std::size_t{17}})
        EXPECT_FALSE(bitmapLayout(bytes.data(), size)) << size;
    // The rest of the file is still a valid bitmap, so only the changed mark can cause the
    // refusal.
    bytes[1] = 'A';
    EXPECT_FALSE(bitmapLayout(bytes.data(), bytes.size()));
}

}  // namespace
}  // namespace quib::ui
