#pragma once
// The display scale the scaled end-to-end tests run at (QUIB_DPI, the LogPixels of their Wine
// prefix), and what the programs' designed numbers, in pixels at 96 dots per inch, come to
// at it. The test program itself is DPI aware, so it sees the screen's own pixels.
#include <windows.h>

#include <string>

namespace quib::test {

// The dots per inch the test runs at.
int testDpi();
// A designed number at that scale, to the nearest pixel.
int scaled(int designed);
// Expects a rectangle to be the designed one at the scale, each edge within one pixel.
void expectScaled(const RECT& shown, const RECT& designed, const std::string& what);
// Expects a length to be the designed one at the scale, within one pixel.
void expectScaled(int shown, int designed, const std::string& what);

// The manifest a program file holds, as its text.
std::string manifestOf(const std::wstring& program);

// A window's rectangle in the client area of `form`.
RECT clientPlace(HWND form, HWND control);
// The client size of a top-level window of these styles that is `outer` large at 96 dots
// per inch: the designed client size.
SIZE designedClient(SIZE outer, DWORD style, DWORD extendedStyle);

// The height of the window's font as its program made it: the LOGFONT height, read in the
// program by a hook of thread_hooks.dll.
int askedFontHeight(HWND window);
// The rows that dark pixels of the window's client area cover: the height of its
// caption's ink, where the caption is dark on a light face.
int shownInkHeight(HWND window);
// The same for `text` drawn here, black on white, in the font of this face and height.
int drawnInkHeight(const std::wstring& text, const wchar_t* face, int pixelHeight, bool bold);

}  // namespace quib::test
