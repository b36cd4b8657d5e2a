#include "ui/bitmap.h"

#include <cstdint>
#include <cstring>

#include "common/errors.h"
#include "ui/text.h"

namespace quib::ui {

namespace {

class FileHandle {
public:
    explicit FileHandle(const std::wstring& path)
        : handle_(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (opened()) CloseHandle(handle_);
    }
    bool opened() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

[[noreturn]] void cannotOpen(const std::wstring& path) { throw AppError(ErrorKind::FileOpen, narrow(path)); }

// Little-endian fields of the file, zero beyond its end.
class Fields {
public:
    explicit Fields(const std::vector<unsigned char>& bytes) : bytes_(bytes) {}
    std::uint32_t u16(std::size_t at) const { return byte(at) | byte(at + 1) << 8; }
    std::uint32_t u32(std::size_t at) const { return u16(at) | u16(at + 2) << 16; }
    std::int64_t i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }

private:
    std::uint32_t byte(std::size_t at) const { return at < bytes_.size() ? bytes_[at] : 0; }
    const std::vector<unsigned char>& bytes_;
};

// Whether the file holds a whole bitmap: the headers, the colour table and all the pixel
// data that the headers announce. The system's loader trusts the headers and, under Wine,
// reads past the end of a truncated file.
bool holdsWholeBitmap(const std::vector<unsigned char>& bytes) {
    constexpr std::int64_t fileHeaderSize = 14;
    const Fields field(bytes);
    const std::int64_t size = static_cast<std::int64_t>(bytes.size());
    if (size < fileHeaderSize + 12 || field.u16(0) != 0x4D42) return false;  // "BM"
    const std::int64_t pixelsAt = field.u32(10);
    const std::int64_t infoSize = field.u32(14);
    const bool core = infoSize == 12;
    if (!core && infoSize < 40) return false;
    const std::int64_t width = core ? field.u16(18) : field.i32(18);
    const std::int64_t height = core ? field.u16(20) : field.i32(22);
    const std::uint32_t planes = field.u16(core ? 22 : 26);
    const std::uint32_t bitCount = field.u16(core ? 24 : 28);
    const std::uint32_t compression = core ? 0 : field.u32(30);
    const std::int64_t imageSize = core ? 0 : field.u32(34);
    const std::int64_t coloursUsed = core ? 0 : field.u32(46);
    if (width <= 0 || height == 0 || planes != 1) return false;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return false;

    const std::int64_t masks = compression == BI_BITFIELDS && infoSize == 40 ? 12 : 0;
    const std::int64_t colours = bitCount <= 8 ? (coloursUsed ? coloursUsed : std::int64_t{1} << bitCount) : coloursUsed;
    const std::int64_t tableEnd = fileHeaderSize + infoSize + masks + colours * (core ? 3 : 4);
    if (tableEnd > size || pixelsAt < fileHeaderSize + infoSize || pixelsAt > size) return false;

    const std::int64_t rows = height < 0 ? -height : height;
    switch (compression) {
    case BI_RGB:
    case BI_BITFIELDS: {
        const std::int64_t rowSize = (width * bitCount + 31) / 32 * 4;
        return rows <= (size - pixelsAt) / rowSize;
    }
    case BI_RLE8:
    case BI_RLE4:
        return height > 0 && imageSize > 0 && imageSize <= size - pixelsAt;
    }
    return false;
}

// A DIB section made from a whole bitmap file's bytes, which are the ones checked: the file
// is not opened again, so what is shown is what was checked, even if the file changed since.
Bitmap bitmapFromBytes(const std::vector<unsigned char>& bytes) {
    constexpr std::size_t fileHeaderSize = 14;
    const Fields field(bytes);
    const std::size_t pixelsAt = field.u32(10);
    // The headers and the colour table, copied to memory aligned for the structures.
    const std::size_t infoBytes = pixelsAt - fileHeaderSize;
    std::vector<std::uint32_t> source((infoBytes + 3) / 4);
    std::memcpy(source.data(), bytes.data() + fileHeaderSize, infoBytes);
    const auto* sourceInfo = reinterpret_cast<const BITMAPINFO*>(source.data());
    // The section holds the pixels uncompressed; SetDIBits unpacks run-length coded files.
    std::vector<std::uint32_t> section = source;
    auto* sectionHeader = reinterpret_cast<BITMAPINFOHEADER*>(section.data());
    const bool core = sectionHeader->biSize == sizeof(BITMAPCOREHEADER);
    if (!core && (sectionHeader->biCompression == BI_RLE8 || sectionHeader->biCompression == BI_RLE4)) {
        sectionHeader->biCompression = BI_RGB;
        sectionHeader->biSizeImage = 0;
    }
    const LONG height = core ? reinterpret_cast<const BITMAPCOREHEADER*>(sectionHeader)->bcHeight
                             : sectionHeader->biHeight;
    void* bits = nullptr;
    Bitmap bitmap(CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(section.data()), DIB_RGB_COLORS,
                                   &bits, nullptr, 0));
    if (!bitmap) return bitmap;
    const WindowDC screen(nullptr);
    const UINT rows = static_cast<UINT>(height < 0 ? -height : height);
    if (SetDIBits(screen.get(), bitmap.get(), 0, rows, bytes.data() + pixelsAt, sourceInfo, DIB_RGB_COLORS) == 0)
        return Bitmap();
    return bitmap;
}

}  // namespace

std::vector<unsigned char> readPictureFile(const std::wstring& path) {
    FileHandle file(path);
    LARGE_INTEGER size{};
    if (!file.opened() || !GetFileSizeEx(file.get(), &size) || size.HighPart != 0) cannotOpen(path);
    std::vector<unsigned char> bytes(size.LowPart);
    DWORD read = 0;
    if (!bytes.empty() && (!ReadFile(file.get(), bytes.data(), size.LowPart, &read, nullptr) || read != size.LowPart))
        cannotOpen(path);
    return bytes;
}

Bitmap loadBitmapFile(const std::wstring& path) { return loadBitmapFile(path, readPictureFile(path)); }

Bitmap loadBitmapFile(const std::wstring& path, const std::vector<unsigned char>& bytes) {
    if (!holdsWholeBitmap(bytes)) throw AppError(ErrorKind::InvalidBitmap, narrow(path));
    Bitmap bitmap = bitmapFromBytes(bytes);
    if (!bitmap) throw AppError(ErrorKind::InvalidBitmap, narrow(path));
    return bitmap;
}

}  // namespace quib::ui
