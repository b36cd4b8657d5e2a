#pragma once
// TPosSaver: keeps a top-level window's position in an INI file, section "TPosSave", keys "Top",
// "Left", "Width" and "Height". "Top" and "Left" are pixels on the desktop; "Width" and
// "Height" are designed pixels (96 dots per inch), which the window's scale turns into its
// size: a file written at one scale of the display gives the same window at another.
#include <windows.h>

#include <string>

namespace quib::ui {

class TPosSaver {
public:
    std::wstring IniFile;  // full path

    // The window's rectangle as the file gives it: the four keys read in that order, each
    // with the value of `current` (the window's rectangle) as default. A missing file or
    // key, or a value that is no integer (see parsePosValue), leaves the current value; so
    // does a width or height of 0 or less or one larger than the virtual screen (see
    // restoredPlace).
    RECT restoredRect(HWND window, const RECT& current) const;
    // Moves the window to that rectangle, in one move.
    void restore(HWND window) const;
    // Writes the file anew with the section and the four keys in that order, in decimal,
    // through a file beside it that then takes its place: a save cut short leaves the old
    // file whole. False when the file cannot be written, and is left as it was: a position
    // is not worth an error box at exit.
    bool save(HWND window) const;
};

}  // namespace quib::ui
