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

}  // namespace quib::test
