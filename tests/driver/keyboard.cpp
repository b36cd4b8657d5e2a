#include "tests/driver/keyboard.h"

#include <vector>

#include "tests/driver/settle.h"
#include "tests/driver/wait.h"

namespace quib::test {

namespace {

struct Key {
    WORD virtualKey;
    WORD scanCode;
    bool extended;
};

// The keys whose scan code comes with the E0 prefix: the navigation block, Num Lock, right Ctrl and Alt, ...
bool isExtendedKey(WORD virtualKey) {
    // clang-format off
    switch (virtualKey) {
    case VK_INSERT: case VK_DELETE: case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
    case VK_NUMLOCK: case VK_RCONTROL: case VK_RMENU: case VK_LWIN: case VK_RWIN: case VK_APPS:
        return true;
    default:
        return false;
    }
    // clang-format on
}

Key mainKey(WORD virtualKey) {
    return {virtualKey, static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)), isExtendedKey(virtualKey)};
}

INPUT keyEvent(const Key& key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key.virtualKey;
    input.ki.wScan = key.scanCode;
    input.ki.dwFlags = (key.extended ? KEYEVENTF_EXTENDEDKEY : 0) | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

void pressWithModifiers(const Key& key, Modifier modifiers) {
    std::vector<Key> held;
    if (holds(modifiers, Modifier::Shift)) held.push_back(mainKey(VK_SHIFT));
    if (holds(modifiers, Modifier::Ctrl)) held.push_back(mainKey(VK_CONTROL));
    if (holds(modifiers, Modifier::Alt)) held.push_back(mainKey(VK_MENU));
    std::vector<INPUT> inputs;
    for (const Key& modifier : held) inputs.push_back(keyEvent(modifier, false));
    inputs.push_back(keyEvent(key, false));
    inputs.push_back(keyEvent(key, true));
    for (auto it = held.rbegin(); it != held.rend(); ++it) inputs.push_back(keyEvent(*it, true));
    detail::sendKeysAndSettle(inputs);
}

void typeUnicode(wchar_t character) {
    INPUT down{};
    down.type = INPUT_KEYBOARD;
    down.ki.wScan = character;
    down.ki.dwFlags = KEYEVENTF_UNICODE;
    INPUT up = down;
    up.ki.dwFlags |= KEYEVENTF_KEYUP;
    detail::sendKeysAndSettle({down, up});
}

// Scan codes of the keypad (set 1); Enter and "/" share theirs with the main keys and are extended.
Key keypadKey(KeypadKey key, bool numLock) {
    static const WORD digitScan[] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
    static const WORD navigation[] = {VK_INSERT, VK_END,   VK_DOWN, VK_NEXT, VK_LEFT,
                                      VK_CLEAR,  VK_RIGHT, VK_HOME, VK_UP,   VK_PRIOR};
    // clang-format off
    switch (key) {
    case KeypadKey::Decimal: return {static_cast<WORD>(numLock ? VK_DECIMAL : VK_DELETE), 0x53, false};
    case KeypadKey::Add: return {VK_ADD, 0x4E, false};
    case KeypadKey::Subtract: return {VK_SUBTRACT, 0x4A, false};
    case KeypadKey::Multiply: return {VK_MULTIPLY, 0x37, false};
    case KeypadKey::Divide: return {VK_DIVIDE, 0x35, true};
    case KeypadKey::Enter: return {VK_RETURN, 0x1C, true};
    default: {
        const int digit = static_cast<int>(key) - static_cast<int>(KeypadKey::Digit0);
        return {static_cast<WORD>(numLock ? VK_NUMPAD0 + digit : navigation[digit]), digitScan[digit], false};
    }
    }
    // clang-format on
}

}  // namespace

void pressKey(WORD virtualKey, Modifier modifiers) { pressWithModifiers(mainKey(virtualKey), modifiers); }

void typeText(const std::wstring& text) {
    for (wchar_t character : text) {
        const SHORT mapped = VkKeyScanW(character);
        const WORD virtualKey = LOBYTE(mapped);
        const BYTE shiftState = HIBYTE(mapped);
        if (mapped == -1 || (shiftState & ~1))
            typeUnicode(character);
        else
            pressKey(virtualKey, shiftState ? Modifier::Shift : Modifier::None);
    }
}

void pressKeypadKey(KeypadKey key, Modifier modifiers) { pressWithModifiers(keypadKey(key, numLockOn()), modifiers); }

bool numLockOn() { return (detail::foregroundKeyState(VK_NUMLOCK) & 1) != 0; }

void setNumLock(bool on) {
    if (numLockOn() == on) return;
    pressKey(VK_NUMLOCK);
    waitFor([&] { return numLockOn() == on; }, on ? "Num Lock to go on" : "Num Lock to go off");
}

}  // namespace quib::test
