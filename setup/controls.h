#pragma once
// The plain controls of the configuration window, each a standard Win32 control (or, for
// the picture, a small window of its own) with the creation parameters as public fields.
#include <windows.h>

#include <string>
#include <vector>

#include "ui/gdi.h"

namespace quib::setup {

// A drop-down list without free text. Typing a letter selects the next matching entry.
class DropDownList {
public:
    int Left = 0, Top = 0, Width = 145, Height = 21;
    std::vector<std::wstring> Items;
    int VisibleItems = 8;  // entries shown when the list is open
    HFONT Font = nullptr;

    HWND hwnd = nullptr;

    void Create(HWND parent);

    // The selected position, -1 for none. Setting it raises no change notification.
    int itemIndex() const;
    void setItemIndex(int index);
};

// A push button that is never the default button.
class PushButton {
public:
    int Left = 0, Top = 0, Width = 75, Height = 25;
    std::wstring Caption;
    HFONT Font = nullptr;

    HWND hwnd = nullptr;

    void Create(HWND parent);
};

// An etched horizontal separator line.
class BevelLine {
public:
    int Left = 0, Top = 0, Width = 0, Height = 2;

    HWND hwnd = nullptr;

    void Create(HWND parent);
};

// A bitmap drawn at its own size from the top-left corner of the box and clipped to it;
// where it does not reach, what lies behind the box shows.
class Picture {
public:
    int Left = 0, Top = 0, Width = 0, Height = 0;

    HWND hwnd = nullptr;

    Picture() = default;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture();

    void Create(HWND parent);

    // Throws AppError(FileOpen) naming the path, or AppError(InvalidBitmap); the previous
    // picture then stays.
    void loadFromFile(const std::wstring& path);

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void paint(HDC dc) const;

    ui::Bitmap bitmap_;
};

}  // namespace quib::setup
