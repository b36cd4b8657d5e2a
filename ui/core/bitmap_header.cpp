/*
 * Works out where the colour table and pixels of a bitmap file lie, and accepts the file only when
 * its headers agree with each other and with its length. bitmapLayout reads the headers through a
 * bounds-checked reader, filters them by size, depth, compression and colour count, and only then
 * does arithmetic on them. The order matters: the later steps divide, shift and subtract without
 * checks of their own, relying on what the earlier ones refused.
 */
#include "ui/core/bitmap_header.h"

namespace quib::ui {

namespace {

constexpr std::uint32_t CoreHeaderSize = 12;  // BITMAPCOREHEADER
constexpr std::uint32_t InfoHeaderSize = 40;  // BITMAPINFOHEADER
// BITMAPV2INFOHEADER, BITMAPV3INFOHEADER, BITMAPV4HEADER and BITMAPV5HEADER: the
// BITMAPINFOHEADER with its colour masks and more after it.
constexpr std::uint32_t LongerHeaderSizes[] = {52, 56, 108, 124};

constexpr std::uint32_t Rgb = 0, Rle8 = 1, Rle4 = 2, Bitfields = 3;  // biCompression
constexpr std::uint64_t MaskBytes = 12;                              // red, green and blue
constexpr std::uint64_t MaxTableColours = 256;

// Little-endian fields of the file, zero beyond its end.
class Fields {
public:
    Fields(const unsigned char* bytes, std::size_t size) : bytes_(bytes), size_(size) {}
    // Bytes are widened to 32 bits before the shift, so neither the alignment of the file's bytes
    // nor the processor's byte order matters.
    std::uint32_t u16(std::size_t at) const { return byte(at) | byte(at + 1) << 8; }
    std::uint32_t u32(std::size_t at) const { return u16(at) | u16(at + 2) << 16; }
    std::int32_t i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }

private:
    // A truncated header therefore reads as zeros instead of running past the buffer; bitmapLayout
    // refuses it later, when the end of the table has to lie within the file.
    std::uint32_t byte(std::size_t at) const { return at < size_ ? bytes_[at] : 0; }
    const unsigned char* bytes_;
    std::size_t size_;
};

bool isInfoHeaderSize(std::uint32_t size) {
    if (size == InfoHeaderSize) return true;
    for (std::uint32_t longer : LongerHeaderSizes)
        if (size == longer) return true;
    return false;
}

// What the info header says, whichever kind it is.
struct Header {
    std::uint32_t size = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;  // negative: the rows from the top down
    std::uint32_t planes = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = Rgb;
    std::uint64_t imageSize = 0;
    std::uint64_t coloursUsed = 0;
};

std::optional<Header> readHeader(const Fields& field) {
    constexpr std::size_t at = BitmapFileHeaderSize;
    Header header;
    header.size = field.u32(at);
    // The core header has 16-bit unsigned sizes, so its height cannot be negative. It has no
    // compression or colour count either: those fields keep their defaults, Rgb and 0.
    if (header.size == CoreHeaderSize) {
        header.width = field.u16(at + 4);
        header.height = field.u16(at + 6);
        header.planes = field.u16(at + 8);
        header.bitCount = field.u16(at + 10);
        return header;
    }
    // Only listed sizes pass, so the size added into tableEnd is at most 124 and an announced
    // 0xFFFFFFFF goes no further.
    if (!isInfoHeaderSize(header.size)) return std::nullopt;
    header.width = field.i32(at + 4);
    header.height = field.i32(at + 8);
    header.planes = field.u16(at + 12);
    header.bitCount = field.u16(at + 14);
    header.compression = field.u32(at + 16);
    header.imageSize = field.u32(at + 20);
    header.coloursUsed = field.u32(at + 32);
    return header;
}

// Refusing a depth of 0 here also keeps rowBytes in bitmapLayout from being 0, which it divides
// by.
bool validBitCount(const Header& header) {
    const bool core = header.size == CoreHeaderSize;
    // clang-format off
    switch (header.bitCount) {
    case 1:
    case 4:
    case 8:
    case 24: return true;
    case 16:
    case 32: return !core;
    }
    // clang-format on
    return false;
}

bool validCompression(const Header& header) {
    // clang-format off
    switch (header.compression) {
    case Rgb: return true;
    // Run-length coding goes with one depth each and with rows from the bottom up, so a negative
    // height is refused.
    case Rle8: return header.bitCount == 8 && header.height > 0;
    case Rle4: return header.bitCount == 4 && header.height > 0;
    case Bitfields: return header.bitCount == 16 || header.bitCount == 32;
    }
    // clang-format on
    return false;
}

// The entries of the colour table: all the pixel values of up to 8 bits, or as many as
// the header names; more than a pixel can choose, or more than 256, is no valid bitmap.
std::optional<std::uint64_t> tableColours(const Header& header) {
    // The shift is by at most 8: 1 bit gives 2 colours, 8 bits give 256. Deeper pixels need no
    // table but may bring one of up to 256 entries.
    const std::uint64_t pixelValues = header.bitCount <= 8 ? std::uint64_t{1} << header.bitCount : MaxTableColours;
    if (header.size == CoreHeaderSize) return header.bitCount <= 8 ? pixelValues : 0;
    if (header.coloursUsed > pixelValues) return std::nullopt;
    if (header.coloursUsed != 0) return header.coloursUsed;
    return header.bitCount <= 8 ? pixelValues : 0;
}

}  // namespace

std::optional<BitmapLayout> bitmapLayout(const unsigned char* bytes, std::size_t size) {
    const Fields field(bytes, size);
    // The 4 bytes after the file header hold the info header's size, without which its kind is
    // unknown.
    if (size < BitmapFileHeaderSize + 4 || size > MaxBitmapFileBytes) return std::nullopt;
    if (field.u16(0) != 0x4D42) return std::nullopt;  // "BM"
    const std::optional<Header> header = readHeader(field);
    if (!header || header->width <= 0 || header->height == 0 || header->planes != 1) return std::nullopt;
    if (!validBitCount(*header) || !validCompression(*header)) return std::nullopt;
    const std::optional<std::uint64_t> colours = tableColours(*header);
    if (!colours) return std::nullopt;

    const bool core = header->size == CoreHeaderSize;
    // Only the 40-byte header has its masks behind it; the longer ones contain them, and counting
    // them again would put the table's end 12 bytes too far.
    const std::uint64_t masks = header->compression == Bitfields && header->size == InfoHeaderSize ? MaskBytes : 0;
    // Table entries take 3 bytes after a core header and 4 after the others: a core header with 1
    // bit ends at 14 + 12 + 2 * 3 = 32.
    const std::uint64_t tableEnd = BitmapFileHeaderSize + header->size + masks + *colours * (core ? 3 : 4);
    const std::uint64_t pixelsAt = field.u32(10);
    // Passing this also proves that the whole header was within the file, and that size - pixelsAt
    // below cannot wrap.
    if (tableEnd > pixelsAt || pixelsAt > size) return std::nullopt;

    // The height is held in 64 bits, so even INT32_MIN can be negated.
    const std::uint64_t rows = static_cast<std::uint64_t>(header->height < 0 ? -header->height : header->height);
    // Rows are padded to whole 32-bit words: 41 pixels of 24 bits are 984 bits, which take 31
    // words or 124 bytes.
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(header->width) * header->bitCount + 31) / 32 * 4;
    // This bounds the decoded picture, so it applies to run-length files too, however short their
    // code is. At 8 bits, a width of 16384 allows 1024 rows.
    if (rows > MaxBitmapPixelBytes / rowBytes) return std::nullopt;
    const std::uint64_t available = size - pixelsAt;
    const bool runLength = header->compression == Rle8 || header->compression == Rle4;
    // The length of run-length code does not follow from the picture's dimensions, so the header
    // must state it, and 0 is refused. For other bitmaps the stated size is ignored.
    const std::uint64_t pixelBytes = runLength ? header->imageSize : rows * rowBytes;
    if ((runLength && pixelBytes == 0) || pixelBytes > available) return std::nullopt;

    BitmapLayout layout;
    layout.tableEnd = static_cast<std::size_t>(tableEnd);
    layout.pixelsAt = static_cast<std::size_t>(pixelsAt);
    layout.pixelsEnd = static_cast<std::size_t>(pixelsAt + pixelBytes);
    return layout;
}

}  // namespace quib::ui
