#pragma once
// Where the parts of a .bmp file lie, as its headers announce them. Portable: it reads
// bytes and needs no Windows headers.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace quib::ui {

// Offsets into the file. The info header starts at BitmapFileHeaderSize; the system reads
// it with its colour masks and colour table up to tableEnd, then the pixel data from
// pixelsAt to pixelsEnd.
struct BitmapLayout {
    std::size_t tableEnd = 0;
    std::size_t pixelsAt = 0;
    std::size_t pixelsEnd = 0;
};

constexpr std::size_t BitmapFileHeaderSize = 14;
// The most memory the uncompressed pixels may take: a run-length coded file of a few
// bytes can announce a picture of gigabytes.
constexpr std::uint64_t MaxBitmapPixelBytes = std::uint64_t{1} << 24;
// The largest file header, info header and colour table, and after them the pixel bound:
// no bitmap file is larger.
constexpr std::uint64_t MaxBitmapFileBytes = BitmapFileHeaderSize + 124 + std::uint64_t{256} * 4 + MaxBitmapPixelBytes;

// The layout of a whole bitmap of a kind the system shows: the headers, masks and colour
// table, and after them all the pixel data, lie within the `size` bytes, the pixels fit
// MaxBitmapPixelBytes and the file MaxBitmapFileBytes. Nothing for any other bytes.
std::optional<BitmapLayout> bitmapLayout(const unsigned char* bytes, std::size_t size);

}  // namespace quib::ui
