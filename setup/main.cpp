// setup: the configuration tool. Country, rates and the calculator's button colours,
// edited in a copy of quibcalc.ini and written back on OK.
#include <windows.h>

#include <string>

#include "setup/setup_window.h"
#include "ui/dispatch.h"
#include "ui/folders.h"
#include "ui/system_library.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // DLLs loaded from here on, and those they load, come from the system folder only, never
    // from the program's folder or the current one.
    quib::ui::restrictDllSearch();
    // Its files lie beside it, whatever folder it was started from.
    const std::wstring program = quib::ui::programFile();
    SetCurrentDirectoryW(program.substr(0, program.find_last_of(L'\\')).c_str());
    quib::ui::setApplicationTitle(L"QuibCalculator Setup");
    quib::setup::TForm1 Form1;
    Form1.Create();
    // The form's messages pass through the dialog manager, which moves the focus on Tab.
    return quib::ui::runMessageLoop(Form1.hwnd, {}, {Form1.hwnd});
}
