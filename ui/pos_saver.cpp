#include "ui/pos_saver.h"

#include "ui/core/pos_value.h"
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
    const wchar_t* name;
    Field field;
};

// In the order in which they are read, set and written.
// clang-format off
constexpr Key keys[] = {
    {L"Top", &Bounds::top}, {L"Left", &Bounds::left}, {L"Width", &Bounds::width}, {L"Height", &Bounds::height}};
// clang-format on

// The size in designed pixels.
Bounds boundsOf(HWND window, int dpi) {
    RECT rect;
    GetWindowRect(window, &rect);
    return {rect.top, rect.left, unscaled(rect.right - rect.left, dpi), unscaled(rect.bottom - rect.top, dpi)};
}

int readValue(const std::wstring& file, const wchar_t* key, int current) {
    const std::wstring fallback = std::to_wstring(current);
    wchar_t text[64];
    GetPrivateProfileStringW(section, key, fallback.c_str(), text, sizeof text / sizeof text[0], file.c_str());
    return parsePosValue(narrow(text)).value_or(current);
}

}  // namespace

RECT TPosSaver::restoredRect(HWND window) const {
    const int dpi = Window::dpiOf(window);
    Bounds bounds = boundsOf(window, dpi);
    for (const Key& key : keys) bounds.*key.field = readValue(IniFile, key.name, bounds.*key.field);
    return {bounds.left, bounds.top, bounds.left + scaled(bounds.width, dpi), bounds.top + scaled(bounds.height, dpi)};
}

void TPosSaver::restore(HWND window) const {
    const RECT rect = restoredRect(window);
    SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void TPosSaver::save(HWND window) const {
    const Bounds bounds = boundsOf(window, Window::dpiOf(window));
    // A position that cannot be written is not worth an error box at exit.
    for (const Key& key : keys)
        WritePrivateProfileStringW(section, key.name, std::to_wstring(bounds.*key.field).c_str(), IniFile.c_str());
}

}  // namespace quib::ui
