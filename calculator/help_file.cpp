#include "calculator/help_file.h"

#include <htmlhelp.h>

#include "ui/system_library.h"

namespace quib::calculator {

HelpFile::~HelpFile() {
    if (htmlHelp_) htmlHelp_(nullptr, nullptr, HH_CLOSE_ALL, 0);
    if (viewer_) FreeLibrary(viewer_);
}

void HelpFile::showContents(HWND caller) {
    if (!viewer_) {
        // The system's viewer only, never a file of that name beside the program.
        viewer_ = ui::loadSystemLibrary(L"hhctrl.ocx");
        if (!viewer_) return;
        htmlHelp_ =
            reinterpret_cast<HtmlHelpFunction>(reinterpret_cast<void (*)()>(GetProcAddress(viewer_, "HtmlHelpW")));
    }
    if (htmlHelp_) htmlHelp_(caller, FileName.c_str(), HH_DISPLAY_TOC, 0);
}

}  // namespace quib::calculator
