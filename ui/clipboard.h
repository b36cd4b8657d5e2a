#pragma once
// The clipboard's Unicode text: put there, and taken out.
#include <windows.h>

#include <cstddef>
#include <string>

namespace quib::ui {

// Puts text on the clipboard as Unicode text, in place of whatever it held; owner is the
// window that opens the clipboard. False when the clipboard is held by another program.
bool copyToClipboard(HWND owner, const std::wstring& text);
// The clipboard's Unicode text, no further than limit characters and one more, so that a
// longer text is told by its length without the rest being read; empty when it holds none.
std::wstring clipboardText(HWND owner, std::size_t limit);

}  // namespace quib::ui
