#pragma once
// Bitmap files (.bmp) read from disk.
#include <windows.h>

#include <string>
#include <vector>

#include "ui/gdi.h"

namespace quib::ui {

// The bytes of a picture file. Throws AppError(FileOpen) naming the path when the file
// cannot be opened or read.
std::vector<unsigned char> readPictureFile(const std::wstring& path);

// Loads a .bmp file. Throws AppError(FileOpen) when the file cannot be opened, and
// AppError(InvalidBitmap) when it opens but holds no valid bitmap.
Bitmap loadBitmapFile(const std::wstring& path);
// The same for a file whose bytes have been read already.
Bitmap loadBitmapFile(const std::wstring& path, const std::vector<unsigned char>& bytes);

}  // namespace quib::ui
