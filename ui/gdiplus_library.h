#pragma once
// GDI+ for the animated pictures: gdiplus.dll is loaded from the system folder and started on
// the first picture that is decoded, not at a program's start, and only the flat functions
// the pictures call are looked up in it. It stays loaded until the program ends.
#include <windows.h>

#include <gdiplus.h>

namespace quib::ui {

struct GdiplusLibrary {
    decltype(&Gdiplus::DllExports::GdipLoadImageFromStream) loadImageFromStream;
    decltype(&Gdiplus::DllExports::GdipDisposeImage) disposeImage;
    decltype(&Gdiplus::DllExports::GdipGetImageWidth) getImageWidth;
    decltype(&Gdiplus::DllExports::GdipGetImageHeight) getImageHeight;
    decltype(&Gdiplus::DllExports::GdipImageGetFrameDimensionsCount) getFrameDimensionsCount;
    decltype(&Gdiplus::DllExports::GdipImageGetFrameDimensionsList) getFrameDimensionsList;
    decltype(&Gdiplus::DllExports::GdipImageGetFrameCount) getFrameCount;
    decltype(&Gdiplus::DllExports::GdipImageSelectActiveFrame) selectActiveFrame;
    decltype(&Gdiplus::DllExports::GdipGetPropertyItemSize) getPropertyItemSize;
    decltype(&Gdiplus::DllExports::GdipGetPropertyItem) getPropertyItem;
    decltype(&Gdiplus::DllExports::GdipCreateFromHDC) createFromHDC;
    decltype(&Gdiplus::DllExports::GdipDeleteGraphics) deleteGraphics;
    decltype(&Gdiplus::DllExports::GdipSetInterpolationMode) setInterpolationMode;
    decltype(&Gdiplus::DllExports::GdipDrawImageRectI) drawImageRectI;
};

// GDI+, loaded and started on the first call; nullptr, then and on every later call, when
// it cannot be loaded, lacks one of the functions or does not start.
const GdiplusLibrary* gdiplus();

}  // namespace quib::ui
