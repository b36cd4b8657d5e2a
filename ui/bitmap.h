#pragma once
// Bitmap files (.bmp) read from disk.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/gdi.h"

namespace quib::ui {

// The bytes of a picture file of at most maxBytes (below 4 GB). Throws AppError(FileOpen)
// naming the path when the file cannot be opened or read, and AppError(InvalidBitmap) when
// it is larger: such a file is no picture the programs show, and it is not read at all.
std::vector<unsigned char> readPictureFile(const std::wstring& path, std::uint64_t maxBytes);

// Loads a .bmp file of at most MaxBitmapFileBytes. Throws AppError(FileOpen) when the file
// cannot be opened, and AppError(InvalidBitmap) when it opens but holds no valid bitmap.
Bitmap loadBitmapFile(const std::wstring& path);
// The same for a file whose bytes have been read already.
Bitmap loadBitmapFile(const std::wstring& path, const std::vector<unsigned char>& bytes);

}  // namespace quib::ui
