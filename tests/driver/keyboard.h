#pragma once
// Real keys through SendInput, to whatever window has the keyboard (the
// foreground window: see bringToForeground). Each call waits until the
// receiving program has handled the keys.
#include <windows.h>

#include <string>

namespace quib::test {

enum class Modifier : unsigned { None = 0, Shift = 1, Ctrl = 2, Alt = 4 };
constexpr Modifier operator|(Modifier a, Modifier b) {
    return static_cast<Modifier>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool holds(Modifier set, Modifier one) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(one)) != 0;
}

// Presses and releases `virtualKey` with exactly `modifiers` held, as one piece
// of input. Insert, Delete, Home, End, Page Up, Page Down and the arrows are the
// keys of the navigation block; the keypad has pressKeypadKey.
void pressKey(WORD virtualKey, Modifier modifiers = Modifier::None);

// Types `text` key by key as a US keyboard gives it, with Shift where the
// character needs it; a character without a key arrives as a Unicode packet.
void typeText(const std::wstring& text);

// clang-format off
enum class KeypadKey { Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
                       Decimal, Add, Subtract, Multiply, Divide, Enter };
// clang-format on

// Presses a key of the numeric keypad. As on a real keyboard, a digit or the
// decimal key sends its keypad code while Num Lock is on and its navigation
// code (Insert, End, Down, ..., Delete) while Num Lock is off.
void pressKeypadKey(KeypadKey key, Modifier modifiers = Modifier::None);

// Num Lock as the program in the foreground sees it.
bool numLockOn();
// Presses Num Lock if needed, so that it ends up as asked.
void setNumLock(bool on);

}  // namespace quib::test
