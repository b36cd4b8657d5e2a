#include "ui/bitmap.h"

#include <cstdint>
#include <cstring>
#include <optional>

#include "common/errors.h"
#include "ui/core/bitmap_header.h"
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

// A DIB section made from a whole bitmap file's bytes, which are the ones checked: the file
// is not opened again, so what is shown is what was checked, even if the file changed since.
Bitmap bitmapFromBytes(const std::vector<unsigned char>& bytes, const BitmapLayout& layout) {
    // The headers, masks and colour table, copied to memory aligned for the structures.
    const std::size_t infoBytes = layout.tableEnd - BitmapFileHeaderSize;
    std::vector<std::uint32_t> source((infoBytes + 3) / 4);
    std::memcpy(source.data(), bytes.data() + BitmapFileHeaderSize, infoBytes);
    const auto* sourceInfo = reinterpret_cast<const BITMAPINFO*>(source.data());
    // The section holds the pixels uncompressed; SetDIBits unpacks run-length coded files.
    std::vector<std::uint32_t> section = source;
    auto* sectionHeader = reinterpret_cast<BITMAPINFOHEADER*>(section.data());
    const bool core = sectionHeader->biSize == sizeof(BITMAPCOREHEADER);
    if (!core && (sectionHeader->biCompression == BI_RLE8 || sectionHeader->biCompression == BI_RLE4)) {
        sectionHeader->biCompression = BI_RGB;
        sectionHeader->biSizeImage = 0;
    }
    const LONG height =
        core ? reinterpret_cast<const BITMAPCOREHEADER*>(sectionHeader)->bcHeight : sectionHeader->biHeight;
    void* bits = nullptr;
    Bitmap bitmap(CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(section.data()), DIB_RGB_COLORS, &bits,
                                   nullptr, 0));
    if (!bitmap) return bitmap;
    const WindowDC screen(nullptr);
    const UINT rows = static_cast<UINT>(height < 0 ? -height : height);
    if (SetDIBits(screen.get(), bitmap.get(), 0, rows, bytes.data() + layout.pixelsAt, sourceInfo, DIB_RGB_COLORS) == 0)
        return Bitmap();
    return bitmap;
}

}  // namespace

std::vector<unsigned char> readPictureFile(const std::wstring& path, std::uint64_t maxBytes) {
    FileHandle file(path);
    LARGE_INTEGER size{};
    if (!file.opened() || !GetFileSizeEx(file.get(), &size)) cannotOpen(path);
    // Before a byte is read: the pictures are read at every repaint.
    if (static_cast<std::uint64_t>(size.QuadPart) > maxBytes) throw AppError(ErrorKind::InvalidBitmap, narrow(path));
    std::vector<unsigned char> bytes(size.LowPart);
    DWORD read = 0;
    if (!bytes.empty() && (!ReadFile(file.get(), bytes.data(), size.LowPart, &read, nullptr) || read != size.LowPart))
        cannotOpen(path);
    return bytes;
}

Bitmap loadBitmapFile(const std::wstring& path) {
    return loadBitmapFile(path, readPictureFile(path, MaxBitmapFileBytes));
}

Bitmap loadBitmapFile(const std::wstring& path, const std::vector<unsigned char>& bytes) {
    // The system's loader trusts the headers and, under Wine, reads past the end of a
    // truncated file.
    const std::optional<BitmapLayout> layout = bitmapLayout(bytes.data(), bytes.size());
    if (!layout) throw AppError(ErrorKind::InvalidBitmap, narrow(path));
    Bitmap bitmap = bitmapFromBytes(bytes, *layout);
    if (!bitmap) throw AppError(ErrorKind::InvalidBitmap, narrow(path));
    return bitmap;
}

}  // namespace quib::ui
