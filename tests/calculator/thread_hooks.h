#pragma once
// The hooks of thread_hooks.dll, which the calculator tests set on the calculator's thread
// with ThreadHook (calculator.h).
#include <windows.h>

namespace quib::test {

constexpr wchar_t kThreadHooksLibrary[] = L"thread_hooks.dll";
// WH_GETMESSAGE hooks, by their exported names.
constexpr char kDoublePrecisionHook[] = "doublePrecisionHook";  // 53-bit precision at every message taken
constexpr char kSlowMessageHook[] = "slowMessageHook";          // a posted WM_NULL marked so takes its time
constexpr WPARAM kSlowMessageMark = 0x51554942;
constexpr DWORD kSlowMessageMilliseconds = 200;
// At a posted WM_NULL marked so, the font of the window it is posted to, as the program
// asked for it: the height of its LOGFONT in pixels, plus one, as the window's property
// kFontHeightProperty (a window without a font gets 1).
constexpr char kFontHeightHook[] = "fontHeightHook";
constexpr WPARAM kFontHeightMark = 0x51554943;
constexpr wchar_t kFontHeightProperty[] = L"QuibFontHeight";
// At a posted WM_NULL marked so, the window's text measured in the font the window draws it
// with (WM_GETFONT), a stand-in for a missing face included: its width on one line and its
// height wrapped at the window's width, each plus one, as the window's properties.
constexpr char kTextExtentHook[] = "textExtentHook";
constexpr WPARAM kTextExtentMark = 0x51554944;
constexpr wchar_t kTextWidthProperty[] = L"QuibTextWidth";
constexpr wchar_t kWrappedHeightProperty[] = L"QuibWrappedTextHeight";

}  // namespace quib::test
