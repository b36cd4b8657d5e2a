#include "ui/pos_saver.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "common/errors.h"
#include "settings/core/settings_io.h"
#include "ui/core/pos_value.h"
#include "ui/core/saved_place.h"
#include "ui/core/scale.h"
#include "ui/text.h"
#include "ui/window.h"

namespace quib::ui {

namespace {

constexpr wchar_t section[] = L"TPosSave";

struct Bounds {
    int top, left, width, height;
};

struct Key {
    using Field = int Bounds::*;
    using Saved = std::optional<int> SavedPlace::*;
    const wchar_t* name;
    Field field;
    Saved saved;
};

// In the order in which they are read, set and written.
// clang-format off
constexpr Key keys[] = {
    {L"Top", &Bounds::top, &SavedPlace::top}, {L"Left", &Bounds::left, &SavedPlace::left},
    {L"Width", &Bounds::width, &SavedPlace::width}, {L"Height", &Bounds::height, &SavedPlace::height}};
// clang-format on

ScreenRect screenRect(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

int lengthOf(std::int64_t length) { return static_cast<int>(std::min<std::int64_t>(length, INT32_MAX)); }

// The size in designed pixels.
Bounds boundsOf(HWND window, int dpi) {
    const ScreenRect rect = screenRect(window);
    return {rect.top, rect.left, unscaled(lengthOf(rect.width()), dpi), unscaled(lengthOf(rect.height()), dpi)};
}

std::optional<int> readValue(const std::wstring& file, const wchar_t* key) {
    wchar_t text[64];
    GetPrivateProfileStringW(section, key, L"", text, sizeof text / sizeof text[0], file.c_str());
    return parsePosValue(narrow(text));
}

ScreenRect virtualScreen() {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

}  // namespace

RECT TPosSaver::restoredRect(HWND window, const RECT& current) const {
    SavedPlace saved;
    for (const Key& key : keys) saved.*key.saved = readValue(IniFile, key.name);
    const ScreenRect place = restoredPlace(saved, {current.left, current.top, current.right, current.bottom},
                                           Window::dpiOf(window), virtualScreen());
    return {place.left, place.top, place.right, place.bottom};
}

void TPosSaver::restore(HWND window) const {
    RECT current;
    GetWindowRect(window, &current);
    const RECT rect = restoredRect(window, current);
    SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TPosSaver::save(HWND window) const {
    const Bounds bounds = boundsOf(window, Window::dpiOf(window));
    std::string text = "[" + narrow(section) + "]\r\n";
    for (const Key& key : keys) text += narrow(key.name) + "=" + std::to_string(bounds.*key.field) + "\r\n";
    try {
        settings_io::replaceFile(narrow(IniFile), text);
        return true;
    } catch (const AppError&) {
        return false;
    }
}

}  // namespace quib::ui
