#pragma once
// Screenshots as PNG files, of the whole screen or of the on-screen part of one window.
#include <windows.h>

#include <string>

namespace quib::test {

void saveScreenshot(const std::wstring& pngPath);
void saveScreenshot(const std::wstring& pngPath, HWND window);

}  // namespace quib::test
