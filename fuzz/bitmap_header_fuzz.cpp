// The bitmap header check on arbitrary bytes. For a file it accepts, a plain reading of
// the headers finds every part the system reads inside the bytes: the info header, the
// colour masks and table before the pixels, and the pixel rows (or the run-length code)
// before the end. The parts are then read byte by byte, so that the sanitizer sees any
// read past the input.
#include <cstdint>
#include <cstdlib>

#include "ui/core/bitmap_header.h"

namespace {

std::uint64_t field(const std::uint8_t* data, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | data[at + static_cast<std::size_t>(i)];
    return value;
}

// The sum of the bytes [from, to), each read.
unsigned readAll(const std::uint8_t* data, std::uint64_t from, std::uint64_t to) {
    unsigned sum = 0;
    for (std::uint64_t at = from; at < to; ++at) sum += data[at];
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto layout = quib::ui::bitmapLayout(data, size);
    if (!layout) return 0;
    if (size < 18) std::abort();
    const std::uint64_t headerSize = field(data, 14, 4);
    const std::uint64_t pixelsAt = field(data, 10, 4);
    if (14 + headerSize > pixelsAt || pixelsAt > size) std::abort();

    const bool core = headerSize == 12;
    const std::uint64_t width = core ? field(data, 18, 2) : field(data, 18, 4);
    const std::int64_t height =
        core ? static_cast<std::int64_t>(field(data, 20, 2)) : static_cast<std::int32_t>(field(data, 22, 4));
    const std::uint64_t bitCount = field(data, core ? 24 : 28, 2);
    const std::uint64_t compression = core ? 0 : field(data, 30, 4);
    const std::uint64_t imageSize = core ? 0 : field(data, 34, 4);
    const std::uint64_t coloursUsed = core ? 0 : field(data, 46, 4);

    // The colour table as a reader takes it: as many entries as named, else one for every
    // value of a pixel of up to 8 bits; three masks after a plain info header.
    std::uint64_t colours = coloursUsed;
    if (colours == 0 && bitCount <= 8) colours = std::uint64_t{1} << bitCount;
    const std::uint64_t masks = compression == 3 && headerSize == 40 ? 12 : 0;
    const std::uint64_t tableEnd = 14 + headerSize + masks + colours * (core ? 3 : 4);
    if (tableEnd > pixelsAt) std::abort();

    const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -height : height);
    const std::uint64_t rowBytes = (width * bitCount + 31) / 32 * 4;
    const bool runLength = compression == 1 || compression == 2;
    if (rowBytes != 0 && rows > quib::ui::MaxBitmapPixelBytes / rowBytes) std::abort();
    const std::uint64_t pixelsEnd = pixelsAt + (runLength ? imageSize : rows * rowBytes);
    if (pixelsEnd > size) std::abort();

    if (layout->tableEnd != tableEnd || layout->pixelsAt != pixelsAt || layout->pixelsEnd != pixelsEnd) std::abort();
    volatile unsigned sum = readAll(data, 14, tableEnd) + readAll(data, pixelsAt, pixelsEnd);
    (void)sum;
    return 0;
}
