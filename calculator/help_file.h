#pragma once
// The application's help file, shown in the system's HTML Help viewer. The viewer
// (hhctrl.ocx) is loaded the first time help is asked for.
#include <windows.h>

#include <string>

namespace quib::calculator {

class HelpFile {
public:
    std::wstring FileName;  // full path of the .chm file

    HelpFile() = default;
    HelpFile(const HelpFile&) = delete;
    HelpFile& operator=(const HelpFile&) = delete;
    // Closes the viewer's windows before the viewer is unloaded.
    ~HelpFile();

    // Opens the file at its contents. Throws AppError(HelpFile) naming the file when the
    // viewer cannot show it: missing, no help file, cut short or damaged so that its content
    // does not read; or when there is no viewer.
    void showContents(HWND caller);

private:
    using HtmlHelpFunction = HWND(WINAPI*)(HWND caller, const wchar_t* file, UINT command, DWORD_PTR data);

    HMODULE viewer_ = nullptr;
    HtmlHelpFunction htmlHelp_ = nullptr;
};

}  // namespace quib::calculator
